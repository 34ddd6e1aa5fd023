/*
 * Builds a transparent row of a text label and two 16-pixel icons that stay hidden until the
 * setters ask for them. The text expands and so pushes the icons to the right, and a hidden icon
 * takes no room in the layout.
 */
#include "HeadViewWidget.h"

#include "widgets/WidgetResources.h"
#include "widgets/controls/QueryLabelTip.h"

#include <QHBoxLayout>
#include <QLabel>

HeadViewWidget::HeadViewWidget(QWidget *parent)
    : QWidget(parent)
{
    WidgetResources::ensureLoaded();
    // The style sheet selects this widget by that name, so renaming it loses the transparent
    // background.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HeadViewWidget"));
    resize(400, 40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setStyleSheet(QStringLiteral(
        "QLabel#editLabel{border-image:url(:/Resource/CommodityManagerWindow/editicon.png);"
        "border-width:0px;}"
        "QLabel#contentLabel{background:transparent;font-size:12px;color:#333333;}"
        "QWidget#HeadViewWidget{background:transparent;}"));
    setWindowTitle(QStringLiteral("HeadViewWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = new QLabel(QStringLiteral("TextLabel"), this);
    m_content->setObjectName(QStringLiteral("contentLabel"));
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_query = new QueryLabelTip(this);
    m_query->setObjectName(QStringLiteral("queryLabel"));
    m_query->setFixedSize(16, 16);
    m_edit = new QLabel(this);
    m_edit->setObjectName(QStringLiteral("editLabel"));
    m_edit->setFixedSize(16, 16);
    layout->addWidget(m_content);
    layout->addWidget(m_query);
    layout->addWidget(m_edit);
    // Hidden explicitly, since children not hidden this way would appear together with the widget.
    m_query->hide();
    m_edit->hide();
}

HeadViewWidget::~HeadViewWidget() = default;

void HeadViewWidget::setContentLabel(const QString &text)
{
    m_content->setText(text);
}

void HeadViewWidget::setColumnIsEdit(bool edit)
{
    // Only the icon is switched here; the widget does not start any editing.
    m_edit->setVisible(edit);
}

void HeadViewWidget::setColumnIsQuery(bool show, const QString &tip)
{
    m_query->setVisible(show);
    // When the icon is being hidden the tip argument is ignored and the previous tip text remains.
    if (show)
        m_query->setTip(tip);
}
