#include "app/frmmain.h"

#include <QApplication>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vandrel"));

    app::FrmMain frmMain;
    frmMain.show();
    frmMain.cmdPlay->setFocus();
    return QApplication::exec();
}
