/*
 * Lays a transparent child widget over a page and centres a download dialog in it. The static
 * opener is the way in: it refuses a second overlay, registers the new one by name with the window
 * manager and shows it. When the dialog asks to close, the overlay closes, deletes itself and
 * gives the name back in its destructor. A small event filter object keeps it as large as the
 * page.
 */
#include "fullDownloadBackgroudWidget.h"

#include "TradeFullDownLoadWindow.h"
#include "services/WindowManager.h"
#include "trade/data/TransactioApi.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

const char *const fullDownloadBackgroudWidget::windowName = "TradeManagerFullDownloadWindow";

namespace {
// Keeps the overlay over the whole of its parent as the parent changes size.
class FollowParent : public QObject
{
public:
    explicit FollowParent(QWidget *overlay)
        : QObject(overlay)
        , m_overlay(overlay)
    {
        // The overlay must have a parent by now, as it is used unchecked; open refuses a null one.
        // As a child of the overlay the filter dies with it, which also ends the watching.
        overlay->parentWidget()->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because the overlay's own constructor is where this class is created.
        if (watched == m_overlay->parentWidget() && event->type() == QEvent::Resize)
            static_cast<fullDownloadBackgroudWidget *>(m_overlay)->updateWindowPosition();
        // The page is just observed and must still get its resize event itself.
        return false;
    }

private:
    QWidget *m_overlay;
};
} // namespace

void fullDownloadBackgroudWidget::open(QWidget *parent, bool hideCancel)
{
    WindowManager *windows = WindowManager::getInstance();
    if (!parent || TransactioApi::getInstance()->isDownloading()
        || windows->findWindowName(QLatin1String(windowName)))
        return;
    auto *overlay = new fullDownloadBackgroudWidget(parent);
    // The name registered here is what the check above finds on the next call.
    windows->addWindowName(QLatin1String(windowName), overlay);
    overlay->show();
    overlay->raise();
    // This works by a signal to the dialog, so it has to follow the constructor, where the
    // connection is made.
    if (hideCancel)
        overlay->hideCancelButton();
}

fullDownloadBackgroudWidget::fullDownloadBackgroudWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fullDownloadBackgroudWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(656, 445);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_4"));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    // Expanding spacers on all four sides share the spare room evenly and so hold the dialog in
    // the middle at any page size.
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_3"));
    column->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *holder = new QVBoxLayout;
    holder->setObjectName(QStringLiteral("verticalLayout_2"));
    column->addLayout(holder);
    column->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(column);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(row);
    // Closing must delete the overlay: a merely hidden one would keep its name registered, and
    // open would go on refusing.
    setAttribute(Qt::WA_DeleteOnClose);

    m_dialog = new TradeFullDownLoadWindow(QStringLiteral("TradeFullDownLoadWindow"));
    // The dialog was made without a parent; adding it to the layout makes it a child of the
    // overlay.
    holder->addWidget(m_dialog);
    connect(m_dialog, &TradeFullDownLoadWindow::closeWindow, this, &QWidget::close);
    connect(this,
            &fullDownloadBackgroudWidget::hideCancelBtn,
            m_dialog,
            &TradeFullDownLoadWindow::onHideCancelBtn);
    new FollowParent(this);
    updateWindowPosition();
}

fullDownloadBackgroudWidget::~fullDownloadBackgroudWidget()
{
    WindowManager::getInstance()->deleteWindowName(QLatin1String(windowName));
}

void fullDownloadBackgroudWidget::hideCancelButton()
{
    emit hideCancelBtn();
}

void fullDownloadBackgroudWidget::updateWindowPosition()
{
    // A child is placed in its parent's coordinates, so rect() is right and geometry() would shift
    // it: a 1000 by 700 page standing at (200, 50) gives an overlay at (0, 0) of 1000 by 700.
    if (QWidget *page = parentWidget())
        setGeometry(page->rect());
}

void fullDownloadBackgroudWidget::paintEvent(QPaintEvent *event)
{
    // Nothing of its own: the page stays visible beneath.
    QWidget::paintEvent(event);
}
