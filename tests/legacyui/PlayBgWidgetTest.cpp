/*
 * Checks the fixed sizes and waiting animation of the login background widget, and that its web
 * view is created on request and goes away once, even if closed twice.
 */
#include "legacyui/login/PlayBgWidget.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QMovie>
#include <QWebEngineSettings>
#include <QWebEngineView>

class PlayBgWidgetTest : public QObject
{
    Q_OBJECT
private slots:
    void playsTheWaitingAnimationInTheCorner();
    void webViewComesAndGoesOnce();
};

void PlayBgWidgetTest::playsTheWaitingAnimationInTheCorner()
{
    PlayBgWidget widget;
    QCOMPARE(widget.size(), QSize(366, 196));
    QCOMPARE(widget.waitingLabel()->geometry(), QRect(0, 0, 350, 180));
    QCOMPARE(widget.waitingLabel()->movie(), widget.movie());
    QCOMPARE(widget.movie()->scaledSize(), QSize(350, 180));
    QCOMPARE(widget.movie()->fileName(), QStringLiteral(":/Resource/NewLogon/logging.gif"));
}

void PlayBgWidgetTest::webViewComesAndGoesOnce()
{
    PlayBgWidget widget;
    widget.closePlayWidget(); // nothing to close yet
    QVERIFY(!widget.view());
    widget.setView();
    // A QPointer becomes null when the view is deleted, which makes its end observable.
    QPointer<QWebEngineView> view = widget.view();
    QVERIFY(view);
    QCOMPARE(view->parentWidget(), &widget);
    QCOMPARE(view->size(), QSize(366, 196));
    QVERIFY(!view->settings()->testAttribute(QWebEngineSettings::PluginsEnabled));
    widget.closePlayWidget();
    widget.closePlayWidget();
    QVERIFY(!widget.view());
    // Closing detaches the view at once but does not delete it yet; the deletion follows in the
    // event loop, hence the waiting check below.
    QVERIFY(view && !view->parentWidget());
    QTRY_VERIFY(!view);
}

TORAVI_TEST_CLASS(PlayBgWidgetTest)
#include "PlayBgWidgetTest.moc"
