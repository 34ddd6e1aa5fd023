/*
 * Puts the typed keyword into the shared list filter and mirrors that filter's keyword back into
 * the box. Each search copies the core's current condition, changes just the keyword and passes
 * the copy to freshTableView, so the other filter fields keep their values. In the other direction
 * conditionChanged reaches onConditionChanged, which updates the text. The button shows a search
 * picture while the box is empty and a clear picture once it holds text.
 */
#include "CommodityManagerSearchLineEdit.h"

#include "CommodityManagerCore.h"
#include "ManagerResources.h"
#include "telemetry/BurPointDataManager.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegExpValidator>

CommodityManagerSearchLineEdit::CommodityManagerSearchLineEdit(QWidget *parent)
    : QWidget(parent)
{
    ManagerResources::ensureLoaded();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CommodityManagerSearchLineEdit"));
    resize(180, 32);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(3);
    layout->setContentsMargins(6, 3, 6, 3);
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setFixedHeight(26);
    m_lineEdit->setStyleSheet(QStringLiteral("border-style:none;color:#666666;"));
    m_lineEdit->setPlaceholderText(QStringLiteral("请输入商品标题/Vesmor商品编码/商家编码"));
    // Typing past 60 characters is refused. Empty text matches too, so editingFinished still comes
    // for an emptied box and the keyword can be reset that way.
    m_lineEdit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^.{0,60}$"), Qt::CaseSensitive), m_lineEdit));
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setFixedSize(14, 14);
    m_button->setFlat(true);
    layout->addWidget(m_lineEdit);
    layout->addWidget(m_button);
    // No textChanged has come yet, so this call gives the button its first picture.
    onTextChanged(QString());
    connect(
        m_lineEdit, &QLineEdit::textChanged, this, &CommodityManagerSearchLineEdit::onTextChanged);
    // editingFinished comes on Return and also when the box loses focus, so leaving the box
    // searches as well.
    connect(m_lineEdit,
            &QLineEdit::editingFinished,
            this,
            &CommodityManagerSearchLineEdit::onLineEditReturnPressed);
    connect(CommodityManagerCore::getInstance(),
            &CommodityManagerCore::conditionChanged,
            this,
            &CommodityManagerSearchLineEdit::onConditionChanged);
    // Wires on_pushButton_clicked by name: the child must already exist and be called
    // "pushButton", or the click goes nowhere.
    QMetaObject::connectSlotsByName(this);
}

void CommodityManagerSearchLineEdit::onTextChanged(QString)
{
    m_button->setStyleSheet(
        m_lineEdit->text().isEmpty()
            ? QStringLiteral(
                "border-style:none;image: url(:/Resource/CommodityManagerWindow/search.png);")
            : QStringLiteral(
                "border-style:none;image: url(:/Resource/CommodityManagerWindow/clear.png);"));
}

// Navigation index 0 and 1 each report the search under their own codes; any other index searches
// without a report.
void CommodityManagerSearchLineEdit::onLineEditReturnPressed()
{
    CommodityManagerCore *core = CommodityManagerCore::getInstance();
    if (core->navigationIndex() == 0) {
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSCS"),
                                                            QStringLiteral("SS"),
                                                            QStringLiteral("SP02020001"),
                                                            QStringLiteral("商品-线上出售"),
                                                            QJsonObject());
    } else if (core->navigationIndex() == 1) {
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSDS"),
                                                            QStringLiteral("SS"),
                                                            QStringLiteral("SP03020001"),
                                                            QStringLiteral("商品-线上待售"),
                                                            QJsonObject());
    }
    queryConditionStr condition = core->condition();
    condition.keyword = m_lineEdit->text();
    core->freshTableView(condition);
}

void CommodityManagerSearchLineEdit::onConditionChanged(queryConditionStr conditional)
{
    // setText moves the cursor to the end, so an equal keyword, such as one just sent from this
    // box, is left alone.
    if (m_lineEdit->text() != conditional.keyword)
        m_lineEdit->setText(conditional.keyword);
}

void CommodityManagerSearchLineEdit::on_pushButton_clicked()
{
    if (m_lineEdit->text().isEmpty())
        return;
    // clear() raises textChanged but not editingFinished, so the emptied keyword has to be sent to
    // the core here.
    m_lineEdit->clear();
    CommodityManagerCore *core = CommodityManagerCore::getInstance();
    queryConditionStr condition = core->condition();
    condition.keyword.clear();
    core->freshTableView(condition);
}

void CommodityManagerSearchLineEdit::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QColor(QStringLiteral("#DDDDDD")));
    painter.drawRoundedRect(QRect(0, 0, width(), height()), 4, 4);
    QWidget::paintEvent(event);
}
