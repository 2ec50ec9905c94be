// Our INI settings file: keeps sections and keys in the order written, writes
// every change through to disk at once (CR LF line ends, replaced whole only
// when the new text is complete) and uses fixed, locale-free value formats.
#pragma once

#include "core/KroDateTime.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <unordered_map>
#include <vector>

class TKroIniFile {
public:
    // Reads the file when it exists; a missing or unreadable file is empty.
    explicit TKroIniFile(const QString& fileName);

    const QString& FileName() const { return fileName_; }
    // The digest (as KroFileDigest gives it) of the file's text as this
    // object last read or wrote it, empty when it did neither. A check for a
    // later change compares with the text the settings came from: reading
    // the file again could see what another program saved meanwhile, and a
    // write deferred by a commit group is not on disk yet.
    QByteArray TextDigest() const;

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    double ReadFloat(const QString& section, const QString& key, double defaultValue) const;
    // Dates as "M/d/yyyy"; date-times add " H:mm:ss" unless the time is midnight.
    KroDateTime ReadDate(const QString& section, const QString& key, KroDateTime defaultValue) const;
    KroDateTime ReadDateTime(const QString& section, const QString& key, KroDateTime defaultValue) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // Shortest decimal text that reads back as the same double.
    void WriteFloat(const QString& section, const QString& key, double value);
    // Shortest decimal text that reads back as the same 32-bit float.
    void WriteSingle(const QString& section, const QString& key, float value);
    void WriteDate(const QString& section, const QString& key, KroDateTime value);
    void WriteDateTime(const QString& section, const QString& key, KroDateTime value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const; // the keys, in file order
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Groups many writes into one file write: writes are kept in memory
    // between BeginUpdate and the matching EndUpdate, which writes the file.
    void BeginUpdate();
    void EndUpdate();

    // Writes the whole file now (CR LF line ends). Raises
    // EKroBusinessRuleMessage when the file cannot be written.
    void UpdateFile();

    // Value formats, shared with code that writes these values elsewhere; the
    // null date is written "0/0/0000".
    static QString DateText(KroDateTime value);
    static QString DateTimeText(KroDateTime value);
    static QString FloatText(double value);
    static QString SingleText(float value);
    // Parsing of the formats above; false when the text is unreadable.
    static bool ParseDateTime(const QString& text, KroDateTime& value);
    static bool ParseFloat(const QString& text, double& value);

private:
    // Names compare without regard to case; the hash folds case the same way.
    struct FoldedHash {
        std::size_t operator()(const QString& name) const noexcept;
    };
    struct FoldedEqual {
        bool operator()(const QString& a, const QString& b) const noexcept;
    };
    template <typename Value>
    using ByName = std::unordered_map<QString, Value, FoldedHash, FoldedEqual>;

    struct Line {
        QString key; // empty for a comment or other kept text
        QString value; // the value, or the whole kept line
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
        ByName<std::size_t> keys; // the first line of each key
        void IndexKeys();
        void AddLine(Line line);
    };

    void Parse(const QString& text);
    // Settings files of batch templates hold a section for each of thousands
    // of data files: sections and keys are found through indexes.
    void IndexSections();
    const std::vector<std::size_t>* SectionsNamed(const QString& section) const;
    const Line* Find(const QString& section, const QString& key) const;
    Section& SectionFor(const QString& section);
    void Changed();

    QString fileName_;
    QByteArray fileText_; // as last read or written
    bool hasFileText_ = false;
    std::vector<Section> sections_; // a nameless first section keeps lines before any header
    ByName<std::vector<std::size_t>> sectionIndex_; // named sections, in file order (a name may repeat)
    int updateDepth_ = 0;
    bool pendingWrite_ = false;
};

// Keeps an ini file in update mode for a scope (one file write at the end).
class KroIniUpdate {
public:
    explicit KroIniUpdate(TKroIniFile& ini) : ini_(ini), exceptions_(std::uncaught_exceptions()) { ini_.BeginUpdate(); }
    // A write failure is raised unless the scope is already left by an error.
    ~KroIniUpdate() noexcept(false) {
        if (std::uncaught_exceptions() == exceptions_) {
            ini_.EndUpdate();
            return;
        }
        try {
            ini_.EndUpdate();
        } catch (...) {}
    }
    KroIniUpdate(const KroIniUpdate&) = delete;
    KroIniUpdate& operator=(const KroIniUpdate&) = delete;

private:
    TKroIniFile& ini_;
    int exceptions_;
};
