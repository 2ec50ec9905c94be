// The "&Project Definition" page of the project window: name and folder, the
// output units, the water year, and one tab per data file with its dates,
// units and pre/post-impact choice. It shows the project and reports the
// user's choices; the window carries them out.
#pragma once

#include "hydrodata/KroFlowUnits.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TKroHydroDataFile;
class TKroProject;

class KroProjectDefinitionPage : public QWidget {
    Q_OBJECT
public:
    explicit KroProjectDefinitionPage(QWidget* parent = nullptr);

    // Shows every field of the project; sends no signals meanwhile.
    void ShowProject(TKroProject& project, const QString& nameText, const QString& folderText);
    void ShowNames(const QString& nameText, const QString& folderText);
    void ShowWaterYear(const TKroProject& project);
    void ShowDataFiles(const TKroProject& project);

    QLabel* NameLabel() const { return name_; }
    QLabel* BeginsOnLabel() const { return beginsOn_; }
    QLabel* EndsOnLabel() const { return endsOn_; }
    QPushButton* ChangeButton() const { return change_; }
    QTabWidget* DataFileTabs() const { return fileTabs_; }
    QRadioButton* UnitChoice(int index) const { return units_[index]; }
    QRadioButton* PreImpactChoice(int fileIndex) const { return files_[fileIndex - 1].pre; }
    QRadioButton* PostImpactChoice(int fileIndex) const { return files_[fileIndex - 1].post; }
    QPushButton* OpenButton(int fileIndex) const { return files_[fileIndex - 1].open; }

signals:
    void UnitsChosen(TKroFlowUnits units);
    // fileIndex (1 or 2) is to be the pre-impact file.
    void PreImpactFileChosen(int fileIndex);
    void ChangeWaterYearClicked();
    void OpenDataFileClicked(int fileIndex);
    // The mouse is over the name or the folder: the name's hint is due.
    void NameHintWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FileTab {
        QWidget* page = nullptr;
        QLabel* earliest = nullptr;
        QLabel* latest = nullptr;
        QLabel* units = nullptr;
        QRadioButton* pre = nullptr;
        QRadioButton* post = nullptr;
        QPushButton* open = nullptr;
    };
    QWidget* MakeNamesGroup();
    QWidget* MakeUnitsGroup();
    QWidget* MakeWaterYearGroup();
    QWidget* MakeFilesGroup();
    FileTab MakeFileTab(int fileIndex);
    void ShowFile(int fileIndex, const TKroHydroDataFile* file, bool pre, bool twoFiles);

    QLabel* name_ = nullptr;
    QLabel* folder_ = nullptr;
    QRadioButton* units_[2] = {nullptr, nullptr};
    TKroFlowUnits unitChoices_[2] = {TKroFlowUnits::Cfs, TKroFlowUnits::Cms};
    QLabel* beginsOn_ = nullptr;
    QLabel* endsOn_ = nullptr;
    QPushButton* change_ = nullptr;
    QTabWidget* fileTabs_ = nullptr;
    FileTab files_[2];
    bool filling_ = false; // the choices do nothing while the page is filled
};
