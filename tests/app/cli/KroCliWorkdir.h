// A scratch working directory for kro's end-to-end tests, and small input
// files written next to it.
#pragma once

#include "../support/KroProgram.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

class KroCliWorkdir {
public:
    // Runs kro on this working directory.
    KroProgramResult Kro(const QStringList& arguments) const {
        return RunKro(QStringList{QStringLiteral("--workdir"), workdir_.path()} + arguments);
    }
    QString Path() const { return workdir_.path(); }
    // Writes an input file outside the working directory and returns its path.
    QString Write(const QString& name, const QByteArray& content) const {
        const QString path = inputs_.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(content);
        return path;
    }

private:
    QTemporaryDir workdir_;
    QTemporaryDir inputs_;
};
