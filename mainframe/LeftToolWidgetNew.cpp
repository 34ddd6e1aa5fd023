/*
 * Offers the back, forward and refresh buttons of the tool row and turns their clicks into
 * signals. It does not navigate itself: whoever listens acts on the page. Before each signal the
 * clicked button's object name is recorded in CommonData as the current module. Refreshes are
 * throttled by a timer shared across instances.
 */
#include "LeftToolWidgetNew.h"

#include "app/CommonData.h"
#include "services/WorkbenchResources.h"
#include "widgets/CustomButton.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QMouseEvent>

namespace {

const char kButtonStyle[]
    = "QPushButton{background-color:transparent;border:0px;}QPushButton:hover{background-color:"
      "#eeeeee;border-radius:2px;};";

// One value for the whole process: two strips still share the one-second pause.
QElapsedTimer &lastRefresh()
{
    static QElapsedTimer timer;
    return timer;
}

// The object name given here is also what the click handlers record as the module id, so renaming
// a button changes that id.
CustomButton *toolButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new CustomButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setFixedSize(24, 24);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setStyleSheet(QLatin1String(kButtonStyle));
    return button;
}

} // namespace

LeftToolWidgetNew::LeftToolWidgetNew(QWidget *parent)
    : CustomWidget(parent)
{
    WorkbenchResources::ensureLoaded();
    setObjectName(QStringLiteral("LeftToolWidgetNew"));
    resize(120, 38);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(7);
    layout->setContentsMargins(10, 6, 20, 6);
    m_back = toolButton(this, "back_pb", ":/Resource/NewFrameImg/img/back .png");
    m_forward = toolButton(this, "forward_pb", ":/Resource/NewFrameImg/img/forward .png");
    m_fresh = toolButton(this, "fresh_pb", ":/Resource/NewFrameImg/img/refresh.png");
    // Ctrl+R acts as a click of the button, so it passes through the same pause.
    m_fresh->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_R));
    layout->addWidget(m_back);
    layout->addWidget(m_forward);
    layout->addWidget(m_fresh);
    connect(m_back, &QPushButton::clicked, this, &LeftToolWidgetNew::on_back_pb_clicked);
    connect(m_forward, &QPushButton::clicked, this, &LeftToolWidgetNew::on_forward_pb_clicked);
    connect(m_fresh, &QPushButton::clicked, this, &LeftToolWidgetNew::on_fresh_pb_clicked);
}

void LeftToolWidgetNew::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void LeftToolWidgetNew::on_back_pb_clicked()
{
    CommonData::getInstance()->setCurrentModuleId(m_back->objectName());
    emit backMsg();
}

void LeftToolWidgetNew::on_forward_pb_clicked()
{
    CommonData::getInstance()->setCurrentModuleId(m_forward->objectName());
    emit forwardMsg();
}

void LeftToolWidgetNew::on_fresh_pb_clicked()
{
    QElapsedTimer &last = lastRefresh();
    // Invalid means that no refresh has run yet, so the first one passes. After that a click at
    // 1000 ms is dropped and one at 1001 ms goes through. Dropped clicks do not restart the timer,
    // so steady clicking still refreshes about once a second.
    if (last.isValid() && last.elapsed() <= 1000)
        return;
    last.start();
    CommonData::getInstance()->setCurrentModuleId(m_fresh->objectName());
    emit refreshMsg();
}
