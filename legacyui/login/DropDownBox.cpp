#include "DropDownBox.h"

#include "CustomDisplayWidget.h"
#include "HintDlg.h"
#include "LegacyLoginResources.h"
#include "widgets/Question.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
const char *const scrollStyle
    = "QScrollBar:vertical{width:6px;background:#ffffff;margin:0px;border:none;}"
      "QScrollBar::handle:vertical{background:#cccccc;border-radius:3px;min-height:20px;}"
      "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;"
      "background:transparent;}"
      "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}";
} // namespace

DropDownBox::DropDownBox(QWidget *parent)
    : QWidget(parent, Qt::NoDropShadowWindowHint)
{
    LegacyLoginResources::ensureLoaded();
    setObjectName(QStringLiteral("DropDownBox"));
    setWindowTitle(QStringLiteral("Form"));
    resize(286, 86);

    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(8, 8, 8, 8);
    // The box takes the height of its rows, even below the scroll area's own minimum.
    verticalLayout->setSizeConstraint(QLayout::SetNoConstraint);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFrameShadow(QFrame::Plain);
    scrollArea->setLineWidth(0);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QLatin1String(scrollStyle));

    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 256, 200);
    scrollAreaWidgetContents->setMinimumHeight(200);
    scrollAreaWidgetContents->setStyleSheet(
        QStringLiteral("QWidget#scrollAreaWidgetContents{background-color: rgb(255, 255, 255);}"));
    verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);

    init();
}

void DropDownBox::init()
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_grid.setImage(QStringLiteral(":/Resource/NewLogon/log_bg.png"), QPoint(30, 30));
}

int DropDownBox::boxHeightFor(int contentHeight) const
{
    const int visible = 5 * m_rowHeight;
    return contentHeight < visible ? contentHeight + 2 * m_margin : visible + 2 * m_margin;
}

void DropDownBox::setContent(const QVector<QStringList> &rows)
{
    m_rows = rows;
    addterms(rows);
    const int content = m_rowHeight * rows.size() + 2 * m_margin;
    resize(width(), boxHeightFor(content));
    // The content's own minimum would keep the scroll area from sizing it.
    scrollAreaWidgetContents->setMinimumHeight(0);
    scrollAreaWidgetContents->setFixedSize(width() - 2 * m_margin, content);
    scrollArea->setStyleSheet(QLatin1String(scrollStyle));
}

void DropDownBox::addterms(QVector<QStringList> rows)
{
    if (rows.isEmpty())
        return;
    const QStringList last = rows.constLast();
    for (const QStringList &row : qAsConst(rows)) {
        auto *item = new CustomDisplayWidget;
        item->setText(row.value(0));
        verticalLayout_2->addWidget(item);
        connect(item, &CustomDisplayWidget::deleteIterm, this, [this, item] { deleteRow(item); });
        connect(item, &CustomDisplayWidget::selectedIterm, this, &DropDownBox::selectedIterm);
        if (row == last)
            item->setLineShow(false);
    }
}

void DropDownBox::adjustReltiveSize(const int &height)
{
    resize(width(), boxHeightFor(height));
    scrollAreaWidgetContents->setMinimumHeight(0);
    scrollAreaWidgetContents->setFixedSize(width() - 2 * m_margin, height);
}

int DropDownBox::rowCount() const
{
    return verticalLayout_2->count();
}

void DropDownBox::deleteAccount(QString account)
{
    for (int i = 0; i < verticalLayout_2->count(); ++i) {
        auto *row = qobject_cast<CustomDisplayWidget *>(verticalLayout_2->itemAt(i)->widget());
        if (row && row->text() == account) {
            deleteRow(row);
            return;
        }
    }
}

// The row, not its text, says which account: two rows may read the same.
void DropDownBox::deleteRow(CustomDisplayWidget *row)
{
    QPointer<CustomDisplayWidget> guard(row);
    QPointer<DropDownBox> self(this);
    auto *dialog = new HintDlg;
    dialog->setHintType(HintDlg::DeleteAccount);
    // 2 (the account and its records) is Yes, 1 (only the account) No, 0 (cancel or close) Cancel.
    const Question::Answer answer = Question::ask(
        Question::YesDoes::Deletes,
        dialog,
        [](int result) {
            return result == 2 ? Question::Answer::Yes
                : result == 1  ? Question::Answer::No
                               : Question::Answer::Cancel;
        },
        Question::Answer::Cancel);
    if (!self || !guard || answer == Question::Answer::Cancel)
        return;
    const int result = answer == Question::Answer::Yes ? 2 : 1;
    const int count = verticalLayout_2->count();
    const int index = verticalLayout_2->indexOf(row);
    if (index < 0)
        return;
    emit deleteAcc(result, index);
    if (!guard)
        return;
    verticalLayout_2->removeWidget(row);
    if (index < m_rows.size())
        m_rows.remove(index);
    adjustReltiveSize(m_rowHeight * (count - 1));
    row->setParent(nullptr);
    row->deleteLater();
}

void DropDownBox::selectedIterm(QString account)
{
    emit selectedAcc(account);
}

void DropDownBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_grid.draw(&painter, rect());
    painter.end();
    QWidget::paintEvent(event);
}

void DropDownBox::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit hideDropBox();
}

bool DropDownBox::event(QEvent *event)
{
    return QWidget::event(event);
}
