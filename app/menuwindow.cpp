// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/menuwindow.h"

#include "app/levelwindow.h"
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
    if (className == QLatin1String(MenuWindow::staticMetaObject.className()))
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

MenuWindow::MenuWindow()
    : ui::Form(nullptr,
               Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_liveIcon(levels::picture(levels::PictureName::IconTurtle))
    , m_deadIcon(levels::picture(levels::PictureName::IconDeadTurtle))
    , m_levelWindows(levels::allLevels().size())
{
    static const bool accessibleAsWindow = (QAccessible::installFactory(accessibleMenuWindow), true);
    Q_UNUSED(accessibleAsWindow);

    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vandrel"));
    // A sizable window whose controls stay where they are: no layout.
    resize(ui::toPixels(2790), ui::toPixels(3240));

    // Created in tab order: "Go Play!" first, so it has the focus when the menu opens.
    m_playButton = new QPushButton(tr("Go Play!"), this);
    m_playButton->setObjectName(QStringLiteral("cmdPlay"));
    m_playButton->setGeometry(ui::toPixels({.left = 60, .top = 2760, .width = 2715, .height = 435}));
    m_playButton->setDefault(true);
    m_playButton->setAccessibleDescription(tr("Opens the level chosen in the list"));

    m_banner = new BannerLabel(this);
    m_banner->setObjectName(QStringLiteral("Picture1"));
    m_banner->setGeometry(ui::toPixels({.left = 60, .top = 60, .width = 2695, .height = 1515}));
    m_banner->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    m_banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_banner->setBackgroundRole(QPalette::Button);
    m_banner->setAutoFillBackground(true);
    m_banner->setPixmap(QPixmap::fromImage(*levels::picture(levels::PictureName::TitleBanner)));
    m_banner->setAccessibleName(tr("Vandrel"));
    m_banner->setFocusPolicy(Qt::TabFocus);

    m_levelList = new ui::ListBox(this);
    m_levelList->setObjectName(QStringLiteral("List1"));
    m_levelList->setGeometry(ui::toPixels({.left = 60, .top = 1620, .width = 2655, .height = 1035}));
    for (const levels::Level *level : levels::allLevels())
        m_levelList->addItem(level->caption);
    m_levelList->setAccessibleName(tr("Levels"));
    m_levelList->setAccessibleDescription(tr("Choose a level, then press Go Play!"));

    m_iconTimer = new ui::Timer(kIconInterval, true, this);
    m_iconTimer->setObjectName(QStringLiteral("Timer1"));

    connect(m_playButton, &QPushButton::clicked, this, &MenuWindow::playSelectedLevel);
    connect(m_levelList, &ui::ListBox::primaryDoubleClicked, this, &MenuWindow::playSelectedLevel);
    connect(m_iconTimer, &ui::Timer::timeout, this, &MenuWindow::swapIcon);

    setIcon(m_liveIcon);
    m_playButton->setFocus();
}

MenuWindow::~MenuWindow() = default;

LevelWindow *MenuWindow::levelWindow(int row)
{
    if (row < 0 || row >= int(m_levelWindows.size()))
        return nullptr;
    std::unique_ptr<LevelWindow> &window = m_levelWindows[std::size_t(row)];
    if (!window)
        window = std::make_unique<LevelWindow>(*levels::allLevels()[std::size_t(row)]);
    return window.get();
}

void MenuWindow::playSelectedLevel()
{
    // Closing the menu ends the program: an Enter or a double-click that was
    // queued behind the close request opens nothing.
    if (!isVisible())
        return;
    if (LevelWindow *level = levelWindow(m_levelList->selectedRow()))
        level->play();
}

void MenuWindow::swapIcon()
{
    // By identity: any icon but the live turtle's becomes the live turtle's.
    setIcon(icon() == m_liveIcon ? m_deadIcon : m_liveIcon);
}

void MenuWindow::keyPressEvent(QKeyEvent *event)
{
    // "Go Play!" is the window's default button: Enter plays whichever control
    // has the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_playButton->click();
        return;
    }
    ui::Form::keyPressEvent(event);
}

} // namespace app
