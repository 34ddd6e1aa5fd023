#include "SearchWidget.h"

#include "SearchLineEdit.h"
#include "services/WorkbenchResources.h"
#include "widgets/CustomButton.h"

#include <QHBoxLayout>
#include <QSpacerItem>

SearchWidget::SearchWidget(QWidget *parent)
    : CustomWidget(parent)
{
    WorkbenchResources::ensureLoaded();
    setObjectName(QStringLiteral("SearchWidget"));
    resize(907, 38);
    setWindowTitle(QStringLiteral("Form"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "QWidget#SearchWidget{ border-radius:19px;\nbackground-color: rgb(248, 248, 248);}\n"));
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_widget"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 5, 0, 5);
    m_widget = new QWidget(this);
    m_widget->setObjectName(QStringLiteral("widget"));
    m_widget->setFixedHeight(28);
    m_widget->setStyleSheet(
        QStringLiteral("background-color: rgb(248, 248, 248);\nborder-radius:14px"));
    outer->addWidget(m_widget);
    auto *inner = new QHBoxLayout(m_widget);
    inner->setObjectName(QStringLiteral("horizontalLayout_icon_edit"));
    inner->setSpacing(5);
    inner->setContentsMargins(10, 6, 10, 6);
    m_button = new CustomButton(m_widget);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setFixedSize(16, 16);
    m_button->setIcon(QIcon(QStringLiteral(":/Resource/NewFrameImg/img/search.png")));
    inner->addWidget(m_button);
    m_lineEdit = new SearchLineEdit(m_widget);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setMinimumSize(600, 16);
    m_lineEdit->setStyleSheet(QStringLiteral("background-color: rgb(248, 248, 248);"));
    inner->addWidget(m_lineEdit);
    inner->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_lineEdit->setText(QString());
    m_button->setFlat(true);
    m_lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_lineEdit->setFocusPolicy(Qt::ClickFocus);
    // Tells the home page's search field from the others.
    m_lineEdit->setProperty("homePageSearch", QStringLiteral("hps"));
}

void SearchWidget::hidePopWidget(const QPoint &cur_point)
{
    m_lineEdit->hidePopWidget(cur_point);
}
