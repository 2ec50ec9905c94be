// The main window's life: start-up, child windows, status texts, idle work
// and shut-down.
#include "ui/main/TfrmMain.h"

#include "core/KroErrors.h"
#include "core/KroPrompter.h"
#include "core/TKroApplication.h"
#include "core/TKroIniFile.h"
#include "ui/core/KroHelpRequest.h"
#include "ui/main/KroMdiArea.h"
#include "ui/main/KroRecentProjects.h"
#include "ui/main/KroStatusBar.h"
#include "ui/main/TfrmMainActions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QToolBar>

namespace {
const QString AppSection = QStringLiteral("KroApp");
const QString GeometryKey = QStringLiteral("MainWindowGeometry");
// Matched case-insensitively by IsProjectArgument, so "proj=A" counts as a project argument too.
const QString ProjectPrefix = QStringLiteral("Proj=");
constexpr int StartupWizardDelay = 300; // milliseconds after the window is shown

const QString WelcomeText = QStringLiteral("Welcome.  Start by opening either a Hydro Data File or a Project");

// Events after which the program counts as idle again.
bool IsUserActivity(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::HoverMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::WindowActivate: return true;
    default: return false;
    }
}

bool IsProjectArgument(const QString& argument) { return argument.startsWith(ProjectPrefix, Qt::CaseInsensitive); }
} // namespace

TfrmMain::TfrmMain(const QString& programPath, const QStringList& arguments, KroPrompter& prompter,
                   KroMainWindowCommands commands, QWidget* parent)
    : QMainWindow(parent),
      programPath_(programPath),
      prompter_(prompter),
      commands_(std::move(commands)),
      application_(std::make_unique<TKroApplication>(programPath, arguments, &prompter)),
      mdi_(new KroMdiArea(this)),
      status_(new KroStatusBar(this)) {
    setWindowTitle(QStringLiteral("Kro"));
    setCentralWidget(mdi_);
    setStatusBar(status_);
    setAcceptDrops(true);
    // Without mouse tracking, moves over the empty area would send no MouseMove, and the cursor
    // panel would update only while a button is held.
    mdi_->viewport()->setMouseTracking(true);
    application_->AttachView(this);

    BuildMenus();
    BuildToolBar();
    toolBar_->setVisible(application_->ShowToolBar);
    // Needs the language actions made by BuildMenus, so it must come after it.
    ShowLanguageCheck();

    // A single-shot timer with zero interval fires once the event loop has handled pending events,
    // so a burst of activity gives one run of the idle work.
    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(0);
    connect(&idleTimer_, &QTimer::timeout, this, &TfrmMain::RunIdleWork);
    startupTimer_.setSingleShot(true);
    startupTimer_.setInterval(StartupWizardDelay);
    // The wizard runs only when a window library has registered it.
    connect(&startupTimer_, &QTimer::timeout, this, [this] {
        if (commands_.startupWizard) commands_.startupWizard(*this);
    });
    connect(mdi_, &QMdiArea::subWindowActivated, this, &TfrmMain::ScheduleIdleWork);
    // An application-wide filter sees events for every widget, dialogs included, for tooltips, F1
    // and idle scheduling.
    qApp->installEventFilter(this);
    SetKroHelpHandler([this](QWidget* from, int helpContext) { ShowHelp(from, helpContext); });

    resize(1000, 700);
    // Saved geometry, when present, replaces the default size above.
    RestoreWindowGeometry();
    // Fills the status panels and menu enabling before the window is first shown.
    RunIdleWork();
}

TfrmMain::~TfrmMain() {
    // Removed first, so the filter cannot reach this window while it is being torn down.
    qApp->removeEventFilter(this);
    SetKroHelpHandler(nullptr);
    // Child windows go before the model objects they show.
    mdi_->closeAllSubWindows();
    // The frames are deleted at once rather than left to deferred deletion, so they are gone
    // before DetachView and ShutDown.
    for (QMdiSubWindow* window : mdi_->subWindowList()) delete window;
    application_->DetachView(this);
    application_->ShutDown();
}

void TfrmMain::Start() {
    QString project;
    if (application_->FindCommandLineValue(ProjectPrefix, project)) OpenProjectByName(project);
    // Everything after the program name; ImportRecordFiles skips "Proj=" values and switches.
    ImportRecordFiles(QCoreApplication::arguments().mid(1));
    if (application_->ShowKroWizardatStartup) startupTimer_.start();
}

void TfrmMain::HandleArguments(const QStringList& arguments) {
    // A minimized window is restored first, because raising it alone would leave it minimized.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    for (const QString& argument : arguments)
        if (IsProjectArgument(argument)) OpenProjectByName(argument.mid(ProjectPrefix.size()));
    ImportRecordFiles(arguments);
}

void TfrmMain::ImportRecordFiles(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        // Key=value settings such as "Proj=A" and switches such as "-x" are not files to import.
        if (argument.contains(QLatin1Char('=')) || argument.startsWith(QLatin1Char('-'))) continue;
        // Relative paths resolve against this process's folder; handed-over ones were already made
        // absolute by KroAbsoluteArguments.
        if (!QFileInfo(argument).isFile() || !commands_.importRecordFile) continue;
        commands_.importRecordFile(*this, QFileInfo(argument).absoluteFilePath());
    }
}

QMdiSubWindow* TfrmMain::AddChildWindow(QWidget* child) {
    // Painting is held off while the frame is added and perhaps maximized, so no intermediate
    // layout is drawn.
    setUpdatesEnabled(false);
    QMdiSubWindow* frame = mdi_->addSubWindow(child);
    // Both the frame and the widget are deleted when closed.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    child->setAttribute(Qt::WA_DeleteOnClose);
    // A child window that closes itself takes its frame along.
    connect(child, &QObject::destroyed, frame, &QObject::deleteLater);
    frame->show();
    if (application_->OpenMaximized && !frame->isMaximized()) frame->showMaximized();
    // Re-applies the current frame shadow so the new child's frames match the option.
    SetThreeDimensional(threeDimensional_);
    setUpdatesEnabled(true);
    ScheduleIdleWork();
    return frame;
}

QList<QWidget*> TfrmMain::ChildWindows() const {
    QList<QWidget*> children;
    for (QMdiSubWindow* frame : mdi_->subWindowList())
        if (frame->widget()) children.append(frame->widget());
    return children;
}

QWidget* TfrmMain::ActiveChildWindow() const {
    QMdiSubWindow* frame = mdi_->activeSubWindow();
    return frame ? frame->widget() : nullptr;
}

void TfrmMain::BringToFront(QWidget* child) {
    // The loop does not stop at a match, so every frame holding this widget is shown and
    // activated.
    for (QMdiSubWindow* frame : mdi_->subWindowList()) {
        if (frame->widget() != child) continue;
        if (frame->isMinimized()) frame->showNormal();
        mdi_->setActiveSubWindow(frame);
        frame->raise();
    }
}

void TfrmMain::SetStatusText(const QString& text) { status_->SetStatusText(text); }

void TfrmMain::ClearStatusText() { status_->ClearStatusText(); }

void TfrmMain::SetDeferredEditorError(QWidget* editor, const QString& message) {
    // A QPointer, so an editor destroyed before the idle run leaves null and is not brought
    // forward.
    deferredEditor_ = editor;
    deferredMessage_ = message;
    deferredErrorSet_ = true;
    ScheduleIdleWork();
}

bool TfrmMain::AdministratorMode() const { return application_->Admin(); }

KroLanguage TfrmMain::HelpLanguage() const { return KroLanguageFor(application_->LanguageCode()); }

void TfrmMain::OpenProjectByName(const QString& name) {
    // A missing project command or a blank name does nothing; " A " is opened as "A".
    if (!commands_.openProjectByName || name.trimmed().isEmpty()) return;
    commands_.openProjectByName(*this, name.trimmed());
    // The name is recorded as recent after the open call.
    NoteRecentProject(name.trimmed());
}

void TfrmMain::NoteRecentProject(const QString& projectName) {
    const TKroWorkingDirectory* folder = application_->WorkingDirectory();
    // Without a working directory that has a project folder, nothing is recorded.
    if (!folder || !folder->ProjectDirectory()) return;
    KroNoteRecentProject(application_->SettingsFileName(),
                         QDir(folder->ProjectDirectory()->Path()).filePath(projectName));
}

QString TfrmMain::ContextText() const {
    // The welcome text shows only while no child window exists; an active window that is not a
    // KroChildWindow gives an empty text.
    if (mdi_->subWindowList().isEmpty()) return WelcomeText;
    const KroChildWindow* active = KroChildWindowOf(ActiveChildWindow());
    return active ? active->ContextText() : QString();
}

void TfrmMain::ScheduleIdleWork() {
    if (!idleTimer_.isActive()) idleTimer_.start();
}

void TfrmMain::RunIdleWork() {
    // Members are copied and reset before the throw, so the message is raised only once.
    if (deferredErrorSet_) {
        const QString message = deferredMessage_;
        QWidget* editor = deferredEditor_;
        deferredErrorSet_ = false;
        deferredMessage_.clear();
        deferredEditor_ = nullptr;
        if (editor) BringToFront(editor);
        // Throwing ends this run, so the status panels and menu enabling wait for the next idle
        // run.
        throw EKroBusinessRuleMessage(message);
    }
    status_->SetContextText(ContextText());
    // The position is measured from the window frame's top-left corner: a cursor at (500,300) with
    // the frame at (100,50) shows x:400, y:250.
    const QPoint cursor = QCursor::pos() - frameGeometry().topLeft();
    status_->SetCursorPosition(cursor.x(), cursor.y());
    QMdiSubWindow* active = mdi_->activeSubWindow();
    // A child is refreshed only when activation moves to it, not on every idle run.
    if (active != lastActive_) {
        lastActive_ = active;
        if (KroChildWindow* child = KroChildWindowOf(active ? active->widget() : nullptr)) child->RefreshOnActivation();
    }
    UpdateCommands();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Returning true swallows every tooltip in the program while hints are off.
    if (type == QEvent::ToolTip && !application_->ShowHints) return true;
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // The key goes to the widget with the focus: its window's context answers.
        auto* from = qobject_cast<QWidget*>(watched);
        if (!from) from = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        int context = KroHelpContextOf(from);
        // A widget without its own context that lies in the main window falls back to the active
        // child window's context; 0 still shows the contents.
        if (context == 0 && (!from || from->window() == this))
            if (const KroChildWindow* child = KroChildWindowOf(ActiveChildWindow())) context = child->HelpContext();
        ShowHelp(from, context);
        // F1 is consumed so no widget also handles it.
        return true;
    }
    // Activity only schedules the idle work; the event continues to its target.
    if (IsUserActivity(type)) ScheduleIdleWork();
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmMain::CloseChildrenOfKind(KroChildKind kind, bool saveChanges) {
    for (QMdiSubWindow* frame : mdi_->subWindowList()) {
        KroChildWindow* child = KroChildWindowOf(frame->widget());
        // Windows already closing are hidden; the rest are asked in turn.
        if (!frame->isVisible() || !child || child->ChildKind() != kind) continue;
        // Changes are saved only when asked; windows closed without saving discard them.
        if (saveChanges && child->HasChanges()) {
            // A window whose changes need the user's decision is brought forward and closed, and
            // shut-down stops here.
            if (child->ChangesNeedDecision()) {
                BringToFront(frame->widget());
                frame->close();
                return false;
            }
            child->SaveChanges();
        }
        frame->close();
    }
    return true;
}

bool TfrmMain::CloseQuery() {
    QString ignored;
    // A start for one job, with a project or a working directory given, closes without
    // confirmation.
    const bool startedForOneJob =
        application_->FindCommandLineValue(ProjectPrefix, ignored) || application_->WorkDirGiven();
    if (!startedForOneJob &&
        prompter_.ShowKroMessage(QStringLiteral("Close the Kro application ?"), KroMessageKind::Confirmation,
                                 KroYes | KroNo) != KroYes)
        return false;
    // Posted deferred deletions are run, so windows closed so far are destroyed before the next
    // kind is closed.
    const auto letMessagesRun = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    // Graphs and tables close first without saving, before the projects and editors they may show;
    // only projects and editors can stop the shut-down.
    CloseChildrenOfKind(KroChildKind::Graph, false);
    letMessagesRun();
    CloseChildrenOfKind(KroChildKind::Table, false);
    letMessagesRun();
    // When a project or editor stops the shut-down, graphs and tables already closed stay closed.
    if (!CloseChildrenOfKind(KroChildKind::Project, true)) return false;
    if (!CloseChildrenOfKind(KroChildKind::HydroDataEditor, true)) return false;
    CloseChildrenOfKind(KroChildKind::Other, false);
    letMessagesRun();
    return true;
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    // Geometry is saved only when the close is accepted.
    SaveWindowGeometry();
    event->accept();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    // A record file starts its import; without an import window nothing is taken.
    const QList<QUrl> urls = event->mimeData()->urls();
    // Exactly one existing local file is accepted; anything else gets no drop.
    if (commands_.importRecordFile && urls.size() == 1 && urls.first().isLocalFile() &&
        QFileInfo(urls.first().toLocalFile()).isFile())
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // The drop needs an import command and exactly one URL.
    if (!commands_.importRecordFile || urls.size() != 1) return;
    event->acceptProposedAction();
    commands_.importRecordFile(*this, urls.first().toLocalFile());
}

void TfrmMain::RestoreWindowGeometry() {
    const QString saved = TKroIniFile(application_->SettingsFileName()).ReadString(AppSection, GeometryKey, QString());
    // The setting holds saveGeometry's bytes in Base64; an empty value keeps the current size.
    if (!saved.isEmpty()) restoreGeometry(QByteArray::fromBase64(saved.toLatin1()));
}

void TfrmMain::SaveWindowGeometry() {
    try {
        TKroIniFile(application_->SettingsFileName())
            .WriteString(AppSection, GeometryKey, QString::fromLatin1(saveGeometry().toBase64()));
    } catch (const EKroBusinessRuleMessage&) {
        // A settings file that cannot be written only loses the window's place.
    }
}
