// The About box: the product, its version, the program file and its date,
// the operating system and the memory available.
#pragma once

#include <QDialog>

class QLabel;

struct KroAboutFacts {
    QString version; // "Version " + version
    QString programFile; // program file + " : " + its date and time
    QString operatingSystem; // "%s (Build %s)"
    QString memory; // "%u KB"
};

// The facts of this program and machine.
KroAboutFacts KroCollectAboutFacts(const QString& programPath);

class KroAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit KroAboutBox(const KroAboutFacts& facts, QWidget* parent = nullptr);
};
