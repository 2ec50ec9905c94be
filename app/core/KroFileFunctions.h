// File, folder and disk functions shared by the model: folder creation and
// removal, path composition with native separators, file times, the
// low-disk-space warning and the rule for names that users give to files.
#pragma once

#include "core/KroDateTime.h"

#include <QString>
#include <optional>

class KroPrompter;

// base + separator + name, or base alone when the name is empty; native separators.
QString ComposePath(const QString& base, const QString& name);

// Creates a folder and its missing parents. A trailing separator is ignored;
// paths of two characters or fewer are left alone. Raises
// EKroBusinessRuleMessage "Unable to create directory" when the path is empty
// or the folder cannot be made.
void ForceFolders(const QString& path);

// Deletes a folder with everything in it; false at the first failure.
bool DeleteFolderTree(const QString& path);

bool FolderExists(const QString& path);
bool KroFileExists(const QString& path);
QString IncludeTrailingBackslash(const QString& path); // native separator
QString TempFolder(); // with its trailing separator

// The name of the file in the folder that matches name without regard to
// case (the exact name first), or name itself when there is none.
QString FileNameIgnoringCase(const QString& folder, const QString& name);

// Modification time of a file, or KroNullDate when it does not exist.
KroDateTime FileDateTime(const QString& path);

// The warning shown when a drive has less room than asked for, or nullopt.
std::optional<QString> LowDiskSpaceWarningText(const QString& driveName, qint64 freeBytes, qint64 minimumBytes);

// Warns through the prompter when the volume of the path has less than
// minimumBytes free. Network paths are not tested. Never stops anything.
void WarnLowDiskSpace(KroPrompter* prompter, const QString& path, qint64 minimumBytes);

inline constexpr qint64 KroMinimumFreeDiskBytes = 5242880;

// Checks a name that a user gives to a data file: error text, or empty.
QString ValidateNewName(const QString& folder, const QString& name, const QString& extension);

// True when a name holds only a-z, A-Z, 0-9, blank and "-".
bool NameHasOnlyAllowedCharacters(const QString& name);

// A digest of the file's bytes (empty when it cannot be read), to tell
// whether another program replaced the file since.
QByteArray KroFileDigest(const QString& path);
// The same digest of a file's text already read.
QByteArray KroBytesDigest(const QByteArray& bytes);

// Writes a whole file through a temporary file in the same folder, so that the
// old file is replaced only when the new one is complete. Raises
// EKroBusinessRuleMessage naming the path on failure. Inside a KroFileCommitGroup
// the file is put in place when the group commits.
void WriteWholeFile(const QString& path, const QByteArray& bytes);
// Writes a whole file in place without waiting for the disk: for the files
// of an engine run's folder, which nobody reads until the run has written
// them all and a run cut short makes again. Raises EKroBusinessRuleMessage
// naming the path on failure.
void KroWriteScratchFile(const QString& path, const QByteArray& bytes);
