#include "ui/form.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>

namespace ui {

Form::Form(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
}

void Form::setIcon(Picture icon)
{
    m_icon = std::move(icon);
    QIcon shown;
    if (m_icon) {
        // Icons are pixel art. A desktop wanting a larger one than the picture
        // would smooth it as it enlarged it, so it is offered doubled in whole
        // pixels as well.
        shown.addPixmap(QPixmap::fromImage(*m_icon));
        shown.addPixmap(QPixmap::fromImage(m_icon->scaled(m_icon->size() * 2, Qt::IgnoreAspectRatio,
                                                          Qt::FastTransformation)));
    }
    setWindowIcon(shown);
}

ModalForm::ModalForm(QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setSizeGripEnabled(false);
}

void ModalForm::keyPressEvent(QKeyEvent *event)
{
    // A dialog closes on Escape and clicks its default button on Enter; a level
    // window does neither.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace ui
