/*
 * Lays out a scrolling page whose header bar stays hidden until a non-empty list of names arrives.
 * The constructor creates the bar and the body before it returns, so a subclass can add body
 * content straight away. Clicks on header buttons and direct calls both pass through
 * setCurrentWidget, which ends in the virtual currentWidgetChanged, where a subclass switches its
 * page. One number ties this together: a name's position in the list is also its button's id and
 * the index given to currentWidgetChanged.
 */
#include "CMProductDetailBasicWidget.h"

#include "app/CommonUtils.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

CMProductDetailBasicWidget::CMProductDetailBasicWidget(QWidget *parent)
    : CMBasicWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CMProductDetailBasicWidget"));
    setWindowTitle(QStringLiteral("CMProductDetailBasicWidget"));
    setStyleSheet(QStringLiteral(
        "QPushButton[headerbtn=true]{border:1px solid #DDDDDD;font-size:12px;color:#666666;"
        "background:white;border-radius:2px;padding:0px 12px;}"
        "QPushButton[headerbtn=true]:hover,QPushButton[headerbtn=true]:checked{border-color:#"
        "0066FF;"
        "color:#0066FF;}"));

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_verticalLayout = new QVBoxLayout(contents);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(16, 0, 16, 16);
    m_topWidget = new QWidget(contents);
    m_topWidget->setObjectName(QStringLiteral("topwidget"));
    m_topWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_topWidget->setFixedHeight(52);
    // The selector names the object, so the border is drawn on the bar and not on the buttons
    // inside it. It has to match the object name.
    m_topWidget->setStyleSheet(
        QStringLiteral("QWidget#topwidget{border-bottom:1px solid #eeeeee;}"));
    m_topLayout = new QHBoxLayout(m_topWidget);
    m_topLayout->setObjectName(QStringLiteral("topLayout"));
    m_topLayout->setSpacing(6);
    m_topLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyWidget = new QWidget(contents);
    m_bodyWidget->setObjectName(QStringLiteral("webview"));
    m_bodyWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_bodyLayout = new QVBoxLayout(m_bodyWidget);
    m_bodyLayout->setObjectName(QStringLiteral("bodyLayout"));
    m_bodyLayout->setSpacing(0);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_verticalLayout->addWidget(m_topWidget);
    m_verticalLayout->addWidget(m_bodyWidget, 1);
    // The contents get their layout before this call, since Qt does not show a scroll area's
    // widget whose layout is added later. The scroll area takes ownership of the parentless
    // widget.
    m_scrollArea->setWidget(contents);
    outer->addWidget(m_scrollArea);
    initControl();
}

void CMProductDetailBasicWidget::initControl()
{
    m_topWidget->hide();
}

void CMProductDetailBasicWidget::setupUI(const QJsonObject &) { }

void CMProductDetailBasicWidget::currentWidgetChanged(int) { }

void CMProductDetailBasicWidget::setHeadModelList(const QStringList &names)
{
    // With no names the bar stays hidden and currentWidgetChanged is not called.
    if (names.isEmpty())
        return;
    m_topWidget->show();
    m_headNames = names;
    m_headGroup = new QButtonGroup(this);
    m_headGroup->setExclusive(true);
    connect(
        m_headGroup, &QButtonGroup::idClicked, this, &CMProductDetailBasicWidget::setCurrentWidget);
    for (int i = 0; i < names.size(); ++i) {
        auto *button = new QPushButton(names.at(i), this);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        button->setFixedHeight(26);
        button->setCheckable(true);
        // The style sheet selects on this property, so it is set before the button is first shown
        // and styled.
        button->setProperty("headerbtn", true);
        m_headGroup->addButton(button, i);
        CommonUtils::usesWidgetRectLayout({button});
        m_topLayout->addWidget(button);
    }
    m_headGroup->button(0)->setChecked(true);
    // setChecked does not emit idClicked, so the first page needs this explicit call.
    currentWidgetChanged(0);
    m_topLayout->addStretch();
}

void CMProductDetailBasicWidget::setCurrentWidget(int index)
{
    // The group is exclusive, so checking this button unchecks the previous one. An index without
    // a button skips this step but still reaches currentWidgetChanged.
    if (m_headGroup && m_headGroup->button(index))
        m_headGroup->button(index)->setChecked(true);
    currentWidgetChanged(index);
}

void CMProductDetailBasicWidget::addBodyWidget(QWidget *widget)
{
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_bodyLayout->addWidget(widget);
}

void CMProductDetailBasicWidget::addBodyLayout(QLayout *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->addLayout(layout);
}
