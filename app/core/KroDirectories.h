// The objects that stand for folders: each computes its path from a base path
// and a name and creates its folder when it does not exist. The working
// directory holds the HydroData and Projects folders and the batch templates.
#pragma once

#include "core/TKroObject.h"

#include <QString>
#include <QStringList>

class TKroDirectory : public TKroObject {
public:
    explicit TKroDirectory(TKroObject* owner) : TKroObject(owner) {}

    virtual QString GetName() const { return QString(); }
    virtual QString GetBasePath() const { return QString(); }
    // Base path + separator + name, or the base path alone when the name is empty.
    QString Path() const;

protected:
    // Creates the folder with its parents; a folder that cannot be made leaves
    // the object in place (users are told when they need the folder).
    void CreateFolderQuietly() const;
};

// The nearest folder object above an object in the tree, or none.
TKroDirectory* OwnerDirectory(const TKroObject* object);

class TKroFixedRelativeNameDirectory : public TKroDirectory {
public:
    TKroFixedRelativeNameDirectory(TKroObject* owner, const QString& fixedName)
        : TKroDirectory(owner), fixedName_(fixedName) {}
    virtual QString GetFixedName() const { return fixedName_; }
    QString GetName() const override { return GetFixedName(); }

private:
    QString fixedName_;
};

// A fixed name under the path given at construction.
class TKroConstructorPathFixedRelativeDirectory : public TKroFixedRelativeNameDirectory {
public:
    TKroConstructorPathFixedRelativeDirectory(TKroObject* owner, const QString& basePath, const QString& fixedName);
    QString GetBasePath() const override { return basePath_; }

private:
    QString basePath_;
};

// A fixed name under the owner's folder.
class TKroOwnerPathFixedRelativeDirectory : public TKroFixedRelativeNameDirectory {
public:
    TKroOwnerPathFixedRelativeDirectory(TKroObject* owner, const QString& fixedName);
    QString GetBasePath() const override;
};

// A name given by the subclass (a project, an analysis) under the owner's folder.
class TKroOwnerPathDirectory : public TKroDirectory {
public:
    explicit TKroOwnerPathDirectory(TKroObject* owner) : TKroDirectory(owner) {}
    QString GetBasePath() const override;
};

class TKroHydroDataDirectory : public TKroOwnerPathFixedRelativeDirectory {
public:
    explicit TKroHydroDataDirectory(TKroObject* workingDirectory)
        : TKroOwnerPathFixedRelativeDirectory(workingDirectory, QStringLiteral("HydroData")) {}

    // Base names (without ".krb") of the data files of the folder, sorted.
    QStringList DataFileNames() const;
};

class TKroProjectDirectory : public TKroOwnerPathFixedRelativeDirectory {
public:
    explicit TKroProjectDirectory(TKroObject* workingDirectory)
        : TKroOwnerPathFixedRelativeDirectory(workingDirectory, QStringLiteral("Projects")) {}

    // Names of the project folders (those not beginning with ".").
    QStringList ProjectNames() const;
    // Projects whose first data file is baseName (without regard to case).
    QStringList ProjectsUsingHydroDataFile(const QString& baseName) const;
    // True when no folder of that (trimmed) name exists.
    bool NameIsFree(const QString& name) const;
    // The loaded project of that name (without regard to case), or none.
    TKroDirectory* FindOpenProject(const QString& name) const;
};

class TKroWorkingDirectory : public TKroConstructorPathFixedRelativeDirectory {
public:
    // Creates the folder when missing; Load() creates the data and project folders.
    TKroWorkingDirectory(TKroObject* owner, const QString& path);

    void Load() override;
    void AttachView(KroView* view) override;
    void DetachView(KroView* view) override;

    TKroHydroDataDirectory* HydroDataDirectory() const { return hydroDataDirectory_; }
    TKroProjectDirectory* ProjectDirectory() const { return projectDirectory_; }

    // Raises "Please establish a working directory first.  Do this from the
    // Options Menu" when the path is empty or the folder does not exist.
    void RequireWorkingDirectory() const;
    // True when a batch template of that name (without regard to case) exists.
    bool BatchTemplateExists(const QString& name) const;

private:
    TKroHydroDataDirectory* hydroDataDirectory_ = nullptr;
    TKroProjectDirectory* projectDirectory_ = nullptr;
};
