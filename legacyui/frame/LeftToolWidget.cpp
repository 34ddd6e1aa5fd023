#include "LeftToolWidget.h"

#include "app/CommonData.h"
#include "services/WorkbenchResources.h"
#include "widgets/CustomButton.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QMouseEvent>

namespace {
const char kButtonStyle[]
    = "QPushButton{background-color:transparent;border:0px;}QPushButton:hover{background-color:"
      "#eeeeee;border-radius:2px;};";

// Shared by every tool row: two rows still keep the one-second pause between refreshes.
QDateTime &lastRefresh()
{
    static QDateTime last;
    return last;
}

CustomButton *toolButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new CustomButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(24, 24);
    button->setFlat(true);
    button->setText(QString());
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setStyleSheet(QLatin1String(kButtonStyle));
    return button;
}
} // namespace

LeftToolWidget::LeftToolWidget(QWidget *parent)
    : CustomWidget(parent)
{
    WorkbenchResources::ensureLoaded();
    setObjectName(QStringLiteral("LeftToolWidget"));
    resize(202, 38);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(7);
    layout->setContentsMargins(70, 6, 20, 6);
    // The two first file names carry a blank before ".png", as the pictures are stored.
    m_back = toolButton(this, "back_pb", ":/Resource/NewFrameImg/img/back .png");
    m_forward = toolButton(this, "forward_pb", ":/Resource/NewFrameImg/img/forward .png");
    m_fresh = toolButton(this, "fresh_pb", ":/Resource/NewFrameImg/img/refresh.png");
    layout->addWidget(m_back);
    layout->addWidget(m_forward);
    layout->addWidget(m_fresh);
    m_fresh->setShortcut(QKeySequence(Qt::Key_F5));
    connect(m_back, &QPushButton::clicked, this, &LeftToolWidget::on_back_pb_clicked);
    connect(m_forward, &QPushButton::clicked, this, &LeftToolWidget::on_forward_pb_clicked);
    connect(m_fresh, &QPushButton::clicked, this, &LeftToolWidget::on_fresh_pb_clicked);
}

void LeftToolWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void LeftToolWidget::on_back_pb_clicked()
{
    CommonData::getInstance()->setCurrentModuleId(m_back->objectName());
    emit backMsg();
}

void LeftToolWidget::on_forward_pb_clicked()
{
    CommonData::getInstance()->setCurrentModuleId(m_forward->objectName());
    emit forwardMsg();
}

void LeftToolWidget::on_fresh_pb_clicked()
{
    QDateTime &last = lastRefresh();
    const QDateTime now = QDateTime::currentDateTime();
    if (last.isValid() && !(last.addSecs(1) < now))
        return;
    last = now;
    CommonData::getInstance()->setCurrentModuleId(m_fresh->objectName());
    emit refreshMsg();
}
