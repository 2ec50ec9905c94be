// The working directory of the application harnesses.
#include "AppScratch.h"

#include "hydrodata/TKroHydroDataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kro::fuzz {

namespace {

class AgreeingRoot : public TKroObject {
public:
    AgreeingRoot() : TKroObject(nullptr) {}

protected:
    KroPrompter* OwnPrompter() const override {
        static AgreeingPrompter prompter;
        return &prompter;
    }
};

// The water-year table maps every year of the record's span: kept to spans
// of at most this many years (a two-file project's 400-year shift included)
// so that one input stays fast.
constexpr double MaxTableDays = 1000 * 366;

} // namespace

KroButton AgreeingPrompter::ShowKroMessage(const QString&, KroMessageKind, KroButtons buttons, int) {
    for (const KroButton button : {KroOk, KroYes, KroYesToAll, KroAll, KroRetry, KroIgnore})
        if (buttons & button) return button;
    return KroOk;
}

QString ScratchRoot() {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kro-fuzz-XXXXXX"));
    return folder.path();
}

ScratchWorkingDirectory::ScratchWorkingDirectory() {
    const QString path = ScratchRoot() + QStringLiteral("/work");
    QDir(path).removeRecursively();
    root_ = new AgreeingRoot;
    working_ = new TKroWorkingDirectory(root_, path);
    working_->Load();
}

ScratchWorkingDirectory::~ScratchWorkingDirectory() { delete root_; }

QString ScratchWorkingDirectory::Path() const { return working_->Path(); }

QString ScratchWorkingDirectory::Write(const QString& relativePath, std::string_view content) const {
    const QString path = QDir(Path()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content.data(), static_cast<qint64>(content.size()));
    return path;
}

void ExerciseDataFile(const TKroHydroDataFile& file) {
    file.RecordedRanges();
    file.MissingRanges();
    if (file.RecordCount() == 0 || file.HighestDate - file.LowestDate > MaxTableDays) return;
    file.WaterYearsWithData(StandardWaterYear());
    file.WaterYearTableText(StandardWaterYear(), TKroFlowUnits::Cfs);
}

} // namespace kro::fuzz
