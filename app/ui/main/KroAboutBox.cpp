// The About box and the facts it shows.
#include "ui/main/KroAboutBox.h"

#include "ui/main/KroMainResources.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QSysInfo>
#include <QVBoxLayout>

#include <unistd.h>

namespace {
// Memory the system can still hand out, in kilobytes; 0 when unknown.
unsigned long long AvailableKilobytes() {
#if defined(_SC_AVPHYS_PAGES) && defined(_SC_PAGESIZE)
    // Available physical pages times page size, in kilobytes. For example, 262144 pages of 4096
    // bytes give 1048576 KB. Converting to unsigned 64 bits before multiplying keeps the product
    // from overflowing a long.
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // A failed call (-1) or a zero count reports 0.
    if (pages > 0 && pageSize > 0)
        return static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize) / 1024ULL;
#endif
    return 0;
}

// Selectable text lets the user copy the facts, for instance into a support request.
QLabel* SelectableLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

// Collects the facts apart from the dialog, so they can be built without showing anything. The
// version comes from the KRO_VERSION macro fixed at build time. Dates and the memory figure follow
// the system locale, such as "1,048,576 KB" in an English locale.
KroAboutFacts KroCollectAboutFacts(const QString& programPath) {
    KroAboutFacts facts;
    facts.version = QStringLiteral("Version ") + QStringLiteral(KRO_VERSION);
    const QFileInfo program(programPath);
    facts.programFile = QStringLiteral("%1 : %2").arg(
        program.absoluteFilePath(), QLocale::system().toString(program.lastModified(), QLocale::ShortFormat));
    facts.operatingSystem =
        QStringLiteral("%1 (Build %2)").arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion());
    facts.memory = QStringLiteral("%1 KB").arg(QLocale::system().toString(AvailableKilobytes()));
    return facts;
}

KroAboutBox::KroAboutBox(const KroAboutFacts& facts, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Kro"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // The resources are loaded before the icon is read from its resource path, so that the path
    // resolves.
    KroLoadMainResources();
    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/kro/KroIcon.png")));
    picture->setAlignment(Qt::AlignTop);
    top->addWidget(picture);
    auto* title = new QVBoxLayout;
    auto* product = new QLabel(QStringLiteral("Kro"), this);
    QFont big = product->font();
    // The product name is drawn 1.8 times the normal size and bold; a 9-point font becomes 16.2
    // points.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    product->setFont(big);
    title->addWidget(product);
    title->addWidget(new QLabel(QStringLiteral("Daily flow regimes and their alteration"), this));
    title->addWidget(SelectableLabel(facts.version, this));
    title->addStretch();
    top->addLayout(title, 1);
    layout->addLayout(top);

    auto* details = new QFormLayout;
    details->addRow(QStringLiteral("Program:"), SelectableLabel(facts.programFile, this));
    details->addRow(QStringLiteral("Operating system:"), SelectableLabel(facts.operatingSystem, this));
#ifdef Q_OS_WIN
    // Only the memory label differs by platform; the figure is the same sysconf value or 0.
    const QString memoryLabel = QStringLiteral("Memory Available to Windows:");
#else
    const QString memoryLabel = QStringLiteral("Memory Available to the System:");
#endif
    details->addRow(memoryLabel, SelectableLabel(facts.memory, this));
    layout->addLayout(details);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // The box takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
