// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/frmmain.h"

#include "engine/levelwindow.h"
#include "levels/level.h"
#include "levels/pictures.h"
#include "ui/listbox.h"
#include "ui/timer.h"
#include "ui/twips.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPushButton>

namespace app {

namespace {

constexpr int kIconInterval = 500;

// Screen readers announce a top-level window by its role, and would present a
// plain widget as a filler pane: the menu says it is a window.
QAccessibleInterface *accessibleMenuWindow(const QString &className, QObject *object)
{
    if (className == QLatin1String(FrmMain::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// The title banner is pixel art. On a screen with more device pixels than pixels
// QLabel smooths its picture as it enlarges it, which blurs every edge; this label
// draws each pixel of the banner as a block of device pixels instead.
class BannerLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        painter.setClipRect(contentsRect());
        painter.drawPixmap(contentsRect().topLeft(), pixmap());
        // The banner is a stop on the way through the menu with Tab, so that a
        // screen reader reads it out. While it has the focus a ring in the
        // desktop's highlight colour runs inside its border; the picture itself is
        // left untouched.
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
            painter.drawRect(QRectF(contentsRect()).adjusted(1, 1, -1, -1));
        }
    }
};

} // namespace

FrmMain::FrmMain()
    : ui::Form(nullptr,
               Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    static const bool accessibleAsWindow = (QAccessible::installFactory(accessibleMenuWindow), true);
    Q_UNUSED(accessibleAsWindow);

    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vandrel"));
    // A sizable window whose controls stay where they are: no layout.
    resize(ui::toPixels(2790), ui::toPixels(3240));

    // Created in tab order: "Go Play!" first, so it has the focus when the menu opens.
    cmdPlay = new QPushButton(tr("Go Play!"), this);
    cmdPlay->setObjectName(QStringLiteral("cmdPlay"));
    cmdPlay->setGeometry(ui::toPixels(60, 2760, 2715, 435));
    cmdPlay->setDefault(true);
    cmdPlay->setAccessibleDescription(tr("Opens the level chosen in the list"));

    Picture1 = new BannerLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(ui::toPixels(60, 60, 2695, 1515));
    Picture1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setBackgroundRole(QPalette::Button);
    Picture1->setAutoFillBackground(true);
    Picture1->setPixmap(QPixmap::fromImage(*levels::picture(levels::PictureName::TitleBanner)));
    Picture1->setAccessibleName(tr("Vandrel"));
    Picture1->setFocusPolicy(Qt::TabFocus);

    List1 = new ui::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(ui::toPixels(60, 1620, 2655, 1035));
    for (const levels::Level *level : levels::allLevels())
        List1->addItem(level->caption);
    List1->setAccessibleName(tr("Levels"));
    List1->setAccessibleDescription(tr("Choose a level, then press Go Play!"));

    imgIcon1 = levels::picture(levels::PictureName::IconTurtle);
    imgIcon2 = levels::picture(levels::PictureName::IconDeadTurtle);

    Timer1 = new ui::Timer(this, kIconInterval, true);

    connect(cmdPlay, &QPushButton::clicked, this, &FrmMain::cmdPlay_Click);
    List1->onDblClick = [this] { List1_DblClick(); };
    Timer1->onTimer = [this] { Timer1_Timer(); };

    Form_Load();
}

void FrmMain::Form_Load()
{
    setIcon(imgIcon1);
}

FrmMain::~FrmMain() = default;

engine::LevelWindow *FrmMain::levelWindow(int index)
{
    std::unique_ptr<engine::LevelWindow> *slot = nullptr;
    switch (index) {
    case 0: slot = &frmLevel1; break;
    case 1: slot = &frmLevel2; break;
    case 2: slot = &frmLevel3; break;
    default: return nullptr;
    }
    if (!*slot)
        *slot = std::make_unique<engine::LevelWindow>(*levels::allLevels()[index]);
    return slot->get();
}

void FrmMain::cmdPlay_Click()
{
    // Closing the menu ends the program: an Enter or a double-click that was
    // queued behind the close request opens nothing.
    if (!isVisible())
        return;
    // Nothing selected (-1) opens nothing.
    if (engine::LevelWindow *level = levelWindow(List1->listIndex()))
        level->play();
}

void FrmMain::List1_DblClick()
{
    cmdPlay_Click();
}

void FrmMain::Timer1_Timer()
{
    // By identity: any icon but the live turtle's becomes the live turtle's.
    setIcon(icon() == imgIcon1 ? imgIcon2 : imgIcon1);
}

void FrmMain::keyPressEvent(QKeyEvent *event)
{
    // "Go Play!" is the window's default button: Enter plays whichever control
    // has the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdPlay->click();
        return;
    }
    ui::Form::keyPressEvent(event);
}

} // namespace app
