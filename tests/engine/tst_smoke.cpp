/*
 * Loads level 1 through the level fixture and checks only that the turtle starts at top 4380.
 */
#include "support/levelfixture.h"

#include <QtTest>

class Smoke : public QObject
{
    Q_OBJECT
private slots:
    void levelLoads()
    {
        auto window = test::loadLevel(1);
        QCOMPARE(test::sprite(*window, "imgTurtle").top(), 4380.0f);
    }
};

QTEST_MAIN(Smoke)
#include "tst_smoke.moc"
