// How a model object tells its views that it changed, so that an editor, a
// project window and a graph window showing the same object stay in step.
// Every model object has one (TKroObject::Changes()); views connect to it.
#pragma once

#include <QObject>

class KroChangeNotifier : public QObject {
    Q_OBJECT
public:
    // The part of the object that changed.
    enum class Change {
        Name, // its name or file name
        Contents, // a data file's records, a project's data files or analyses
        Settings, // analysis settings, a project's water year or units
        Years, // the years an analysis covers
        Modified, // marked modified or saved
        Results, // an analysis was run, or its results read or freed
    };
    Q_ENUM(Change)

    using QObject::QObject;

signals:
    void changed(KroChangeNotifier::Change change);
};
