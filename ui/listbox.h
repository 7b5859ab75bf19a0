// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListWidget>

namespace ui {

// A single-selection list. selectedRow() is the selected row, -1 when no row is
// selected (having the keyboard's current-row cursor is not being selected). As in
// a classic list box, once a row is selected the selection changes only when
// another row is chosen; nothing the player does clears it.
class ListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    int selectedRow() const;

signals:
    // A double-click of the primary button anywhere in the list, on an item or not.
    void primaryDoubleClicked();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace ui
