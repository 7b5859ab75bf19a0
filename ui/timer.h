// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

namespace ui {

// A window's periodic timer. Ticks run on the user-interface thread at the interval
// and never as a backlog: a tick that falls due while the timer cannot run is
// dropped, not made up.
//
// While a message box of the timer's window is open the timer is held: it stays
// enabled but does not tick (messagebox.h does this for every timer the window
// owns, directly or through its children).
//
// A timer can be told to wake only on change: it then keeps its interval and its
// enabled state, but sleeps until wake() says that something its handler looks at
// has changed, and then ticks once, as soon as the event loop is free: never later
// than the interval would have. A handler whose outcome depends only on what it
// looks at loses nothing by skipping the ticks in which nothing changed, and the
// program stops waking a thousand times a second.
class Timer : public QObject
{
    Q_OBJECT

public:
    Timer(int intervalMs, bool enabled, QObject *parent);

    int interval() const { return m_interval; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void setWakeOnChange(bool wakeOnChange);
    bool wakesOnChange() const { return m_wakeOnChange; }
    void wake();

    void hold();
    void release();
    bool isHeld() const { return m_holds > 0; }

    // Delivers one tick as the clock does: timeout() is emitted only while the
    // timer is enabled and not held.
    void tick();

signals:
    void timeout();

private:
    void schedule();

    QTimer m_clock;
    int m_interval;
    bool m_enabled;
    bool m_wakeOnChange = false;
    int m_holds = 0;
};

} // namespace ui
