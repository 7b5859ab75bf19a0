// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/scene.h"

#include <QWidget>

namespace ui {

// The picture box a level is played on: it draws its scene back to front, clipped
// at its edges, repaints what each change of a sprite touches, and passes key
// presses on as Qt keys. Keys arrive only while it is enabled and has the focus (a
// disabled widget receives no keys and cannot hold the focus).
class PlayfieldView : public QWidget, private SceneObserver
{
    Q_OBJECT

public:
    // The view's size is the scene's; the scene must outlive the view.
    explicit PlayfieldView(Scene &scene, QWidget *parent = nullptr);
    ~PlayfieldView() override;

    const Scene &scene() const { return m_scene; }

signals:
    // Every key pressed while the view has the keyboard, whatever the modifiers.
    void keyPressed(Qt::Key key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void sceneChanged(const QRect &before, const QRect &after) override;
    QColor colour(const Fill &fill) const;

    Scene &m_scene;
};

} // namespace ui
