// SPDX-FileCopyrightText: 2026 The Vandrel team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/listbox.h"

#include <QMouseEvent>

namespace ui {

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
}

int ListBox::selectedRow() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // Once a row is chosen, the only way to change the choice is to choose another
    // row: a click below the rows, or Ctrl with a click or Space on the chosen row,
    // would otherwise leave nothing chosen.
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect)
        || (command.testFlag(QItemSelectionModel::Toggle) && selectionModel()->isSelected(index)))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void ListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    // Only the primary button's double-click plays; the other buttons' do nothing.
    if (event->button() == Qt::LeftButton)
        emit primaryDoubleClicked();
}

} // namespace ui
