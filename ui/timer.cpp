// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/timer.h"

namespace ui {

Timer::Timer(int intervalMs, bool enabled, QObject *parent)
    : QObject(parent)
    , m_interval(intervalMs)
    , m_enabled(enabled)
{
    // Qt's coarse timers (the default) may move a tick by up to a twentieth of its
    // interval so that timers falling due together wake the program once: the
    // menu's icon swap then shares a wake-up with a level's traffic tick. Under
    // 20 ms they are exact.
    m_clock.setTimerType(Qt::CoarseTimer);
    m_clock.setInterval(intervalMs);
    connect(&m_clock, &QTimer::timeout, this, &Timer::tick);
    schedule();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    schedule();
}

void Timer::setWakeOnChange(bool wakeOnChange)
{
    m_wakeOnChange = wakeOnChange;
    m_clock.stop();
    schedule();
}

void Timer::wake()
{
    if (m_wakeOnChange && !m_clock.isActive())
        schedule();
}

void Timer::hold()
{
    ++m_holds;
    m_clock.stop();
}

void Timer::release()
{
    if (m_holds > 0 && --m_holds == 0)
        schedule();
}

// Starts the clock when the timer may tick: enabled and not held. On a timer that
// wakes on change, every call counts as a change (it is made when the timer is
// enabled, released or woken).
void Timer::schedule()
{
    if (!m_enabled || isHeld()) {
        m_clock.stop();
        return;
    }
    m_clock.setSingleShot(m_wakeOnChange);
    m_clock.setInterval(m_wakeOnChange ? 0 : m_interval);
    if (!m_clock.isActive())
        m_clock.start();
}

void Timer::tick()
{
    if (m_enabled && !isHeld())
        emit timeout();
}

} // namespace ui
