/*
 * Builds a pager of seven number buttons with previous, next and jump controls, and relabels,
 * shows or hides the buttons on each page change. Every click ends in setCurPage, which clamps the
 * page, refreshes the row and emits pageSelected. setMaxPage only stores the total, so it comes
 * first and a setCurPage call after it brings the row up to date.
 */
#include "PageWidget.h"

#include "widgets/WidgetResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

namespace {
const char plainLook[]
    = "QPushButton{background-color:white;border:1px solid #DDDDDD;color:#333333;}"
      "QPushButton:hover{border:1px solid #00A1FF;color:#00A1FF;}";

// Builds picture paths from name: pageLast gives pageLast_normal.png and pageLast_on.png, or
// pageLast_disable.png. Only the look changes; the button stays enabled, and a click at the first
// or last page is clamped back to the current one and has no effect.
QString arrowLook(const QString &name, bool disabled)
{
    const QString base = QStringLiteral(":/res_main/appcenter/") + name;
    if (disabled)
        return QStringLiteral("QPushButton{border-image:url(%1_disable.png);}").arg(base);
    return QStringLiteral("QPushButton{border-image:url(%1_normal.png);}"
                          "QPushButton:hover{border-image:url(%1_on.png);}")
        .arg(base);
}
} // namespace

PageWidget::PageWidget(QWidget *parent)
    : QWidget(parent)
{
    WidgetResources::ensureLoaded();
    setObjectName(QStringLiteral("PageWidget"));
    resize(501, 26);
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QStringLiteral("QPushButton{color:#666666;border-style:solid;border-width:1px;"
                                 "border-color:#DDDDDD;background-color:white;}"));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(10, 0, 10, 0);
    // Takes up the spare width and so pushes the controls to the right.
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto gap = [this](const QString &name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        return label;
    };
    m_pre = makeButton(QStringLiteral("btn_pre"), QString(), 26);
    layout->addWidget(m_pre);
    for (int i = 1; i <= 7; ++i) {
        QPushButton *button = makeButton(QStringLiteral("btn_%1").arg(i), QString::number(i), 26);
        m_numbers.append(button);
        // One slot serves all seven, because it reads the page from the text of the button that
        // was clicked.
        connect(button, &QPushButton::clicked, this, &PageWidget::execPageButtonClicked);
    }
    m_leftGap = gap(QStringLiteral("label_left"), QStringLiteral("..."));
    m_rightGap = gap(QStringLiteral("label_right"), QStringLiteral("..."));
    layout->addWidget(m_numbers[0]);
    layout->addWidget(m_numbers[1]);
    layout->addWidget(m_leftGap);
    layout->addWidget(m_numbers[2]);
    layout->addWidget(m_numbers[3]);
    layout->addWidget(m_numbers[4]);
    layout->addWidget(m_rightGap);
    layout->addWidget(m_numbers[5]);
    layout->addWidget(m_numbers[6]);
    m_next = makeButton(QStringLiteral("btn_next"), QString(), 26);
    layout->addWidget(m_next);
    layout->addWidget(gap(QStringLiteral("label_left_3"), QStringLiteral("向第")));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    m_edit->setFixedSize(50, 26);
    layout->addWidget(m_edit);
    layout->addWidget(gap(QStringLiteral("label_left_4"), QStringLiteral("页")));
    m_jump = makeButton(QStringLiteral("btn_jump"), QStringLiteral("跳转"), 50);
    layout->addWidget(m_jump);
    // Connects the on_btn_..._clicked slots by object name, so it must run after the buttons are
    // created and named. Renaming a button without its slot breaks the link.
    QMetaObject::connectSlotsByName(this);
}

QPushButton *PageWidget::makeButton(const QString &name, const QString &text, int width)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setFixedSize(width, 26);
    return button;
}

void PageWidget::setMaxPage(int max)
{
    m_maxPage = max;
    // With pages counted from 1, a current page of 0 lets the next setCurPage get past its
    // same-page check and redraw, even for the page shown before.
    m_curPage = 0;
}

void PageWidget::setCurPage(int page)
{
    const int max = m_maxPage;
    if (page > max)
        page = max;
    else if (page < 1)
        page = 1;
    // Keeps repeated calls for the same page from emitting pageSelected again.
    if (page == m_curPage)
        return;
    m_curPage = page;
    const int cur = page;
    const bool wide = max > 7;

    // Up to 7 pages each have a button of their own. Beyond that the first two and last two stay
    // fixed, and the middle three surround the current page: page 10 of 20 shows 1 2 ... 9 10 11
    // ... 19 20.
    m_leftGap->setVisible(cur > 4 && wide);
    m_numbers[0]->setVisible(max > 0);
    m_numbers[1]->setVisible(max > 1);
    // Near either end a middle button is hidden where it would repeat a fixed one or isn't needed
    // yet: page 19 of 20 shows 1 2 ... 18 19 20, and page 1 shows 1 2 ... 19 20.
    m_numbers[2]->setVisible((max >= 3 && max <= 7) || (wide && 1 < cur && cur < max));
    m_numbers[3]->setVisible((max >= 4 && max <= 7) || (wide && 3 <= cur && cur < max - 1));
    m_numbers[4]->setVisible((max >= 5 && max <= 7) || (wide && 4 <= cur && cur < max - 2));
    m_rightGap->setVisible(wide && max - cur > 3);
    m_numbers[5]->setVisible(max > 5);
    m_numbers[6]->setVisible(max > 6);

    // Up to page 4 the middle buttons keep 3, 4 and 5; from page 5 of a long list they follow the
    // current page.
    const bool low = cur < 5 || max <= 7;
    m_numbers[2]->setText(QString::number(low ? 3 : cur - 1));
    m_numbers[3]->setText(QString::number(low ? 4 : cur));
    m_numbers[4]->setText(QString::number(low ? 5 : cur + 1));
    m_numbers[5]->setText(QString::number(max <= 7 ? 6 : max - 1));
    m_numbers[6]->setText(QString::number(max <= 7 ? 7 : max));

    m_jump->setStyleSheet(QLatin1String(plainLook));
    for (QPushButton *button : qAsConst(m_numbers)) {
        // Compares texts, since a button's number changes with the page; the texts must therefore
        // be set before this loop.
        if (button->text() == QString::number(cur))
            button->setStyleSheet(
                QStringLiteral("QPushButton{background-color:#00A1FF;color:white;}"));
        else
            button->setStyleSheet(QLatin1String(plainLook));
    }
    m_pre->setStyleSheet(arrowLook(QStringLiteral("pageLast"), cur == 1));
    m_next->setStyleSheet(arrowLook(QStringLiteral("pageNext"), cur == max));
    // Sent last, so a receiver finds the row already updated. Calls from code emit it just as
    // clicks do.
    emit pageSelected(cur);
}

void PageWidget::execPageButtonClicked()
{
    if (auto *button = qobject_cast<QPushButton *>(sender()))
        setCurPage(button->text().toInt());
}

void PageWidget::on_btn_pre_clicked()
{
    setCurPage(m_curPage - 1);
}

void PageWidget::on_btn_next_clicked()
{
    setCurPage(m_curPage + 1);
}

void PageWidget::on_btn_jump_clicked()
{
    // toInt gives 0 for empty or non-numeric input, which leads to page 1 below.
    const int number = m_edit->text().toInt();
    m_edit->clear();
    if (number > m_maxPage)
        setCurPage(m_maxPage);
    else if (number <= 0)
        setCurPage(1);
    else
        setCurPage(number);
}
