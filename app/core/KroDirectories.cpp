// Folder objects: path composition, folder creation and folder listings.
#include "core/KroDirectories.h"

#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/TKroIniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Case-insensitive comparison used for project names, data-file names and batch-template names, so
// "Alpha" and "alpha" count as the same name on any file system.
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Hidden entries are listed and then any name starting with "." is dropped. A folder hidden only
// by a file attribute is kept. The result is sorted by name, ignoring case.
QStringList VisibleSubfolders(const QString& path) {
    QStringList names;
    const QStringList entries =
        QDir(path).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : entries)
        if (!name.startsWith(QLatin1Char('.'))) names.append(name);
    return names;
}
} // namespace

QString TKroDirectory::Path() const { return ComposePath(GetBasePath(), GetName()); }

// ForceFolders throws EKroBusinessRuleMessage for an empty path or a failed mkpath. The throw is
// swallowed here, so the object is still built when the folder is missing.
void TKroDirectory::CreateFolderQuietly() const {
    try {
        ForceFolders(Path());
    } catch (const EKroBusinessRuleMessage&) {}
}

// The search starts at the object's owner, not at the object itself, so a folder object finds its
// parent folder. A null object yields null.
TKroDirectory* OwnerDirectory(const TKroObject* object) {
    for (TKroObject* owner = object ? object->Owner() : nullptr; owner; owner = owner->Owner())
        if (auto* folder = dynamic_cast<TKroDirectory*>(owner)) return folder;
    return nullptr;
}

// The body calls Path() only after basePath_ is set. Inside a constructor, virtual calls resolve
// to this class and its bases, so a subclass override of GetFixedName or GetBasePath does not
// affect the folder created here.
TKroConstructorPathFixedRelativeDirectory::TKroConstructorPathFixedRelativeDirectory(TKroObject* owner,
                                                                                     const QString& basePath,
                                                                                     const QString& fixedName)
    : TKroFixedRelativeNameDirectory(owner, fixedName), basePath_(basePath) {
    CreateFolderQuietly();
}

// The folder is created during construction, so the owner chain must already reach a folder object
// whose path is set.
TKroOwnerPathFixedRelativeDirectory::TKroOwnerPathFixedRelativeDirectory(TKroObject* owner, const QString& fixedName)
    : TKroFixedRelativeNameDirectory(owner, fixedName) {
    CreateFolderQuietly();
}

QString TKroOwnerPathFixedRelativeDirectory::GetBasePath() const {
    const TKroDirectory* owner = OwnerDirectory(this);
    return owner ? owner->Path() : QString();
}

QString TKroOwnerPathDirectory::GetBasePath() const {
    const TKroDirectory* owner = OwnerDirectory(this);
    return owner ? owner->Path() : QString();
}

// Each matched name ends in the four characters ".krb", which left(size - 4) cuts off.
QStringList TKroHydroDataDirectory::DataFileNames() const {
    QStringList names;
    const QStringList files =
        QDir(Path()).entryList({QStringLiteral("*.krb")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) names.append(file.left(file.size() - 4));
    return names;
}

QStringList TKroProjectDirectory::ProjectNames() const { return VisibleSubfolders(Path()); }

// Reads the Project.ini of every project folder on each call. It compares the HydroDataFile key of
// section Project with baseName, ignoring case. Projects without the file are skipped.
QStringList TKroProjectDirectory::ProjectsUsingHydroDataFile(const QString& baseName) const {
    QStringList names;
    for (const QString& project : ProjectNames()) {
        const QString iniPath = ComposePath(ComposePath(Path(), project), QStringLiteral("Project.ini"));
        if (!KroFileExists(iniPath)) continue;
        const TKroIniFile ini(iniPath);
        if (SameName(ini.ReadString(QStringLiteral("Project"), QStringLiteral("HydroDataFile"), QString()), baseName))
            names.append(project);
    }
    return names;
}

// Given "  Alpha " and an existing folder "alpha" on a case-sensitive system, the quick isDir test
// of "Alpha" fails. The full listing then matches "alpha" and returns false.
bool TKroProjectDirectory::NameIsFree(const QString& name) const {
    const QString trimmed = name.trimmed();
    // A folder of exactly that name answers without listing the folder, which
    // in a batch working directory holds thousands of projects.
    const bool plainName = !trimmed.isEmpty() && trimmed != QLatin1String(".") && trimmed != QLatin1String("..") &&
        !trimmed.contains(QLatin1Char('/'));
    if (plainName && QFileInfo(ComposePath(Path(), trimmed)).isDir()) return false;
    for (const QString& existing : QDir(Path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (SameName(existing, trimmed)) return false;
    return true;
}

// Only the loaded child objects are searched. A project folder that exists on disk but is not
// loaded is not found.
TKroDirectory* TKroProjectDirectory::FindOpenProject(const QString& name) const {
    for (TKroObject* child : Children())
        if (auto* project = dynamic_cast<TKroDirectory*>(child); project && SameName(project->GetName(), name))
            return project;
    return nullptr;
}

// The empty fixed name makes Path() equal to the given path, so that folder itself is created.
TKroWorkingDirectory::TKroWorkingDirectory(TKroObject* owner, const QString& path)
    : TKroConstructorPathFixedRelativeDirectory(owner, path, QString()) {}

// Safe to call again. The children take this object as owner, so their base path is Path(), and
// their constructors create HydroData and Projects under it.
void TKroWorkingDirectory::Load() {
    if (!hydroDataDirectory_) hydroDataDirectory_ = new TKroHydroDataDirectory(this);
    if (!projectDirectory_) projectDirectory_ = new TKroProjectDirectory(this);
}

// Views are passed only to children that already exist, so Load must come before AttachView for
// the subfolders to receive the view.
void TKroWorkingDirectory::AttachView(KroView* view) {
    AddView(view);
    if (hydroDataDirectory_) hydroDataDirectory_->AddView(view);
    if (projectDirectory_) projectDirectory_->AddView(view);
}

void TKroWorkingDirectory::DetachView(KroView* view) {
    RemoveView(view);
    if (hydroDataDirectory_) hydroDataDirectory_->RemoveView(view);
    if (projectDirectory_) projectDirectory_->RemoveView(view);
}

void TKroWorkingDirectory::RequireWorkingDirectory() const {
    if (GetBasePath().isEmpty() || !FolderExists(Path()))
        throw EKroBusinessRuleMessage(
            QStringLiteral("Please establish a working directory first.  Do this from the Options Menu"));
}

// The ".bta" extension is cut off before the case-insensitive comparison.
bool TKroWorkingDirectory::BatchTemplateExists(const QString& name) const {
    const QStringList templates = QDir(Path()).entryList({QStringLiteral("*.bta")}, QDir::Files | QDir::Hidden);
    for (const QString& file : templates)
        if (SameName(file.left(file.size() - 4), name)) return true;
    return false;
}
