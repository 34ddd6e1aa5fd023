/*
 * Builds a rounded box with an icon button and a line edit and leads the keyboard focus to that
 * edit. Mouse presses that reach the box itself pass through eventFilter, which focuses the edit,
 * and hidePopWidget hands its point on to the edit. Both rely on the constructor having made the
 * edit.
 */
#include "SearchWidgetNew.h"

#include "SearchLineEditNew.h"
#include "services/WorkbenchResources.h"
#include "widgets/CustomButton.h"

#include <QEvent>
#include <QHBoxLayout>

SearchWidgetNew::SearchWidgetNew(QWidget *parent)
    : CustomWidget(parent)
{
    WorkbenchResources::ensureLoaded();
    setWindowTitle(QStringLiteral("Form"));
    resize(907, 38);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_widget"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 5, 0, 5);
    auto *field = new QWidget(this);
    field->setObjectName(QStringLiteral("widget"));
    field->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // The heights fit together: 38 less the two outer margins of 5 is 28, and 28 less the inner
    // margins of 6 leaves 16 for the icon and the edit. The radius of 14 is half of 28, which
    // makes the ends round.
    field->setMinimumHeight(28);
    field->setMaximumHeight(28);
    field->setStyleSheet(
        QStringLiteral("background-color: rgb(248, 248, 248);\nborder-radius:14px"));
    auto *inner = new QHBoxLayout(field);
    inner->setObjectName(QStringLiteral("horizontalLayout_icon_edit"));
    inner->setSpacing(5);
    inner->setContentsMargins(10, 6, 10, 6);
    m_button = new CustomButton(field);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setFixedSize(16, 16);
    m_button->setSizeIncrement(10, 10);
    m_button->setIcon(QIcon(QStringLiteral(":/Resource/NewFrameImg/img/search.png")));
    m_edit = new SearchLineEditNew(field);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    m_edit->setMinimumSize(600, 16);
    // The edit fills the drawn box, so a click anywhere on its right part types there too.
    m_edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_edit->setStyleSheet(QStringLiteral("background-color: rgb(248, 248, 248);"));
    inner->addWidget(m_button);
    inner->addWidget(m_edit);
    outer->addWidget(field);
    // The box's rounded ends and margins focus the edit as well.
    m_field = field;
    // Installed after m_edit and m_field are set, because the filter uses both.
    field->installEventFilter(this);

    m_edit->setText(QString());
    m_button->setFlat(true);
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->setProperty("homePageSearch", QStringLiteral("hps"));
    // Click focus keeps the edit out of the Tab key order; setFocus in eventFilter still works.
    m_edit->setFocusPolicy(Qt::ClickFocus);
}

SearchWidgetNew::~SearchWidgetNew() = default;

bool SearchWidgetNew::eventFilter(QObject *watched, QEvent *event)
{
    // The press is not consumed here: the base class decides the return value.
    if (watched == m_field && event->type() == QEvent::MouseButtonPress)
        m_edit->setFocus(Qt::MouseFocusReason);
    return CustomWidget::eventFilter(watched, event);
}

void SearchWidgetNew::hidePopWidget(const QPoint &cur_point)
{
    m_edit->hidePopWidget(cur_point);
}
