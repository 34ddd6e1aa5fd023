/*
 * Assigns one freight template to many products and shows that template's rules before saving.
 * setTableWidgetData() builds the window and then queries the template list; filling the box
 * selects an entry, which in turn queries its rules. Both queries are numbered, so that a late
 * answer cannot replace a newer one. m_templates records whether the list is loading, loaded or
 * failed, and onApplyWindow() saves only once it is loaded. Only products whose template really
 * changes go to the saver, and m_changedCount carries their number to onSaverProgress().
 */
#include "CMTemplateTipsWindow.h"

#include "app/CommonMethod.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMCommonCompont.h"
#include "commodity/kit/CMTableView.h"
#include "commodity/kit/CustomComboBox.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const char kRuleTableName[] = "freighttemplateTable";
const char kBoxStyle[]
    = "QComboBox::down-arrow{image: "
      "url(:/Resource/CommodityManagerWindow/drop-down.png);padding-right:4px;}QComboBox::down-"
      "arrow:on{image: "
      "url(:/Resource/CommodityManagerWindow/drop-up.png);padding-right:4px;}QComboBox::drop-"
      "down{background-color:rgba(255,255,255,0);}QComboBox::drop-down:disabled,QComboBox:"
      "disabled{background-color:#f8f8f8}QLabel{color:#666666;font-size:12px;}QLineEdit,"
      "QComboBox{color: #666666;border: 1px solid #DDDDDD;border-radius:2px;}QComboBox "
      "QAbstractItemView{outline: 0px;background-color:white;border: 1px solid "
      "#DDDDDD;color:#666666;selection-color:#666666;selection-background-color: "
      "#f6f6f6;}QScrollBar:vertical{background:#ffffff;width:6px;min-height:20px;}QScrollBar:"
      "horizontal{background:#ffffff;height:6px;}QScrollBar:handle{background-color:#cccccc;"
      "width:6px;}";
} // namespace

CMTemplateTipsWindow::CMTemplateTipsWindow(const QString &name, QWidget *parent)
    : CMBatchSaveTipsWindow(name, parent)
{ }

// Two fixed columns are followed by four that depend on the valuation: 0 by piece, 1 by weight, 2
// by volume. Another type gets only the first two. The order has to match ruleKeys().
QStringList CMTemplateTipsWindow::ruleHeaders(const QString &valuationType)
{
    QStringList headers {QStringLiteral("运送方式"), QStringLiteral("运送到")};
    if (valuationType == QLatin1String("0"))
        headers << QStringLiteral("首件(个)") << QStringLiteral("首费(元)")
                << QStringLiteral("续件(个)") << QStringLiteral("续费(元)");
    else if (valuationType == QLatin1String("1"))
        headers << QStringLiteral("首重(kg)") << QStringLiteral("首费(元)")
                << QStringLiteral("续重(kg)") << QStringLiteral("续费(元)");
    else if (valuationType == QLatin1String("2"))
        headers << QStringLiteral("首体(m³)") << QStringLiteral("首费(m³)")
                << QStringLiteral("续体(m³)") << QStringLiteral("续费(m³)");
    return headers;
}

// The four keys stand in the order of the headings from the third column on: for type 1,
// firstweight fills 首重(kg) and firstweightfare fills 首费(元). An unknown type gives no keys, so its
// row shows only the way and the area.
QStringList CMTemplateTipsWindow::ruleKeys(const QString &valuationType)
{
    if (valuationType == QLatin1String("0"))
        return {QStringLiteral("firstItem"),
                QStringLiteral("firstitemFare"),
                QStringLiteral("continuedItem"),
                QStringLiteral("continueditemFare")};
    if (valuationType == QLatin1String("1"))
        return {QStringLiteral("firstweight"),
                QStringLiteral("firstweightfare"),
                QStringLiteral("continuedweight"),
                QStringLiteral("continuedweightfare")};
    if (valuationType == QLatin1String("2"))
        return {QStringLiteral("firstbulk"),
                QStringLiteral("firstbulkfare"),
                QStringLiteral("continuedtbulk"),
                QStringLiteral("continuedbulkfare")};
    return {};
}

void CMTemplateTipsWindow::setTableWidgetData(const QList<mainCommidityStr> &products)
{
    if (m_table)
        return;
    m_products = products;
    // Remembers the template each product had when the window opened. onApplyWindow() compares
    // with this copy, because it overwrites the id in the product itself.
    for (const mainCommidityStr &product : products)
        m_shownTemplateIds.insert(product.productCode, product.freightTemplateId);
    // The window has to be built first: queryTemplates() writes to the status label at once.
    setupUi();
    queryTemplates();
}

void CMTemplateTipsWindow::queryTemplates()
{
    // Each query takes the next number. If query 1 answers after query 2 was sent, 1 no longer
    // equals m_templatesRequest and the answer is dropped, whether it succeeded or failed.
    const int request = ++m_templatesRequest;
    m_templates = Templates::Loading;
    m_templateStatus->setText(QStringLiteral("运费模板加载中…"));
    m_templateStatus->show();
    goodsApi::getInstance()->call(goodsApi::OpSearchFreight,
                                  goodsApi::ParamMap(),
                                  this,
                                  [this, request](int err_code, const QJsonObject &obj) {
                                      if (request != m_templatesRequest)
                                          return;
                                      // No answer is reported as a timeout and any other error as
                                      // a failure; both leave the user a link to load again.
                                      if (err_code != 0) {
                                          showTemplateFailure(
                                              err_code == goodsApi::NoAnswer
                                                  ? QStringLiteral("运费模板加载超时")
                                                  : QStringLiteral("运费模板加载失败"));
                                          return;
                                      }
                                      m_templates = Templates::Loaded;
                                      m_templateStatus->hide();
                                      showTemplates(obj);
                                  });
}

void CMTemplateTipsWindow::showTemplateFailure(const QString &text)
{
    m_templates = Templates::Failed;
    // The label reads rich text, so the message is escaped and only the link counts as markup.
    m_templateStatus->setText(QStringLiteral("%1，<a href='reload' style='color:#0066FF;"
                                             "text-decoration:none;'>重新加载</a>")
                                  .arg(text.toHtmlEscaped()));
    m_templateStatus->show();
}

void CMTemplateTipsWindow::setupUi()
{
    setTitleName(QStringLiteral("批量修改-运费模板"));
    setProgressValue(0, 100);
    setBottomtextLabel(QStringLiteral("已选中%1个商品，当前进度").arg(m_products.size()));

    auto *body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(14);
    // Asks for at least 6 rows, so a short selection still gives a table of some height.
    m_table = CMCommonCompont::getTableView(this, qMax(m_products.size(), 6), 4);
    m_table->setWordWrap(false);
    m_table->setMinimumHeight(282);
    m_table->setColumnWidth(1, 220);
    m_table->setColumnWidth(2, 220);
    m_table->setHeaderData({QStringLiteral("序号"),
                            QStringLiteral("商品标题"),
                            QStringLiteral("当前值"),
                            QStringLiteral("修改后的值")});
    m_bodyLayout->addWidget(m_table);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *label = new QLabel(QStringLiteral("选择模板："), body);
    label->setProperty("title", true);
    label->setAlignment(Qt::AlignCenter);
    templateBox = new CustomComboBox(body);
    templateBox->setFixedSize(200, 26);
    // The user can type to search, so the text may name no template at all; chosenTemplate() deals
    // with that.
    templateBox->setEditable(true);
    templateBox->setContextMenuPolicy(Qt::NoContextMenu);
    templateBox->setProperty("cmcombox", true);
    templateBox->lineEdit()->setPlaceholderText(QStringLiteral("请输入搜索关键词"));
    templateBox->setCurrentText(QString());
    templateBox->setStyleSheet(QLatin1String(kBoxStyle));
    row->addWidget(label);
    row->addWidget(templateBox);
    m_templateStatus = new QLabel(body);
    m_templateStatus->setObjectName(QStringLiteral("templateStatus"));
    m_templateStatus->setTextFormat(Qt::RichText);
    m_templateStatus->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_templateStatus->setContextMenuPolicy(Qt::NoContextMenu);
    m_templateStatus->setStyleSheet(QStringLiteral("QLabel{color:#999999;font-size:12px;}"));
    connect(m_templateStatus, &QLabel::linkActivated, this, [this] {
        // Only a failed list may be queried again, so a click cannot start a second query while
        // one is loading.
        if (m_templates == Templates::Failed)
            queryTemplates();
    });
    row->addWidget(m_templateStatus);
    row->addStretch();
    m_bodyLayout->addLayout(row);
    addBodyWidget(body);
    // Connected before the list can arrive, so that the first selection made by showTemplates()
    // already asks for its rules.
    connect(templateBox,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &CMTemplateTipsWindow::onComboxIndexChanged);

    QList<QStringList> titles;
    QList<QStringList> values;
    for (const mainCommidityStr &product : qAsConst(m_products)) {
        titles.append({product.cmTitle});
        values.append({product.freightTemplateName});
    }
    m_table->setData(titles, values);
    // Without products there is nothing to preview or save.
    if (m_products.isEmpty()) {
        getSaveBtnPointer()->setEnabled(false);
        getpreviewBtnPointer()->setEnabled(false);
    }
}

// m_templateIds, m_templateNames and the rows of the box share one index. Sorting or filtering one
// of them alone would save the id of another template.
void CMTemplateTipsWindow::showTemplates(const QJsonObject &obj)
{
    // A later list replaces the earlier one.
    m_templateIds.clear();
    m_templateNames.clear();
    const QJsonArray templates = obj.value(QStringLiteral("params")).toArray();
    for (const QJsonValue &value : templates) {
        const QJsonObject item = value.toObject();
        // Both lists grow in each pass, so an id and its name keep the same position.
        m_templateIds.append(GoodsJson::textOf(item.value(QStringLiteral("templateid"))));
        m_templateNames.append(GoodsJson::textOf(item.value(QStringLiteral("templatename"))));
    }
    auto *list = new QListWidget(templateBox);
    // Draws the entries according to the style sheet, which the default delegate of a combo box
    // can ignore.
    list->setItemDelegate(new QStyledItemDelegate(list));
    list->setProperty("cmtmpletelistview", true);
    for (const QString &name : qAsConst(m_templateNames))
        list->addItem(name);
    auto *completer = new QCompleter(m_templateNames, templateBox);
    // Typing ab also offers ABC. This covers the suggestions only; chosenTemplate() compares the
    // exact text.
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    auto *popup = new QListView(templateBox);
    popup->setItemDelegate(new QStyledItemDelegate(popup));
    CommonMethod::getInstance()->loadStyleSheet(popup, QStringLiteral("ScrollBar"));
    CommonMethod::getInstance()->loadStyleSheet(popup, QStringLiteral("SearchListWidget"));
    completer->setPopup(popup);
    templateBox->setCompleter(completer);
    templateBox->setView(list);
    // Setting the model selects the first template, which asks for its rules.
    templateBox->setModel(list->model());
}

void CMTemplateTipsWindow::onComboxIndexChanged(int index)
{
    // The box reports -1 when nothing is selected. The upper bound protects the id lookup below.
    if (index < 0 || index >= m_templateIds.size())
        return;
    // Only the rules of the template chosen last are shown.
    const int request = ++m_rulesRequest;
    goodsApi::getInstance()->call(
        goodsApi::OpRegionalFreight,
        goodsApi::ParamMap {{QStringLiteral("freighttemplateid"), m_templateIds.at(index)}},
        this,
        [this, request](int err_code, const QJsonObject &obj) {
            // If A is chosen and then B, a late answer for A carries the older number and is
            // dropped. After an error the rules already on screen stay.
            if (request == m_rulesRequest && err_code == 0)
                showRules(obj);
        });
}

void CMTemplateTipsWindow::showRules(const QJsonObject &obj)
{
    // The former table is found by its object name and deleted at once, so the next search cannot
    // meet two tables of that name.
    if (auto *old = findChild<QTableWidget *>(QLatin1String(kRuleTableName))) {
        m_bodyLayout->removeWidget(old);
        delete old;
    }
    const QJsonArray rules = obj.value(QStringLiteral("params")).toArray();
    // Checked after the removal, so a template without rules does not keep showing those of the
    // previous one.
    if (rules.isEmpty())
        return;
    // Six columns hold the two fixed texts and the four values from ruleKeys().
    QTableWidget *table = CMCommonCompont::getNonumberTableWidget(this, rules.size(), 6);
    table->setObjectName(QLatin1String(kRuleTableName));
    // Allows 40 pixels per rule plus 42: 2 rules give 122 and 3 give 162. From 4 rules on the
    // height stays at 202, and further rows have to be scrolled to.
    table->setFixedHeight(rules.size() <= 3 ? 40 * rules.size() + 42 : 202);
    for (int r = 0; r < rules.size(); ++r) {
        const QJsonObject rule = rules.at(r).toObject();
        const QString type = GoodsJson::textOf(rule.value(QStringLiteral("valuationtype")));
        QStringList texts {GoodsJson::textOf(rule.value(QStringLiteral("totetype"))),
                           GoodsJson::textOf(rule.value(QStringLiteral("specificarea")))};
        for (const QString &key : ruleKeys(type))
            texts.append(GoodsJson::textOf(rule.value(key)));
        // Runs over the texts present, so a rule of unknown type fills two cells and leaves four
        // empty.
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QTableWidgetItem(texts.at(c));
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(r, c, item);
        }
        // Set again for each rule, so the last one names the columns. The headings suit all rows
        // when the rules share one valuation type.
        table->setHorizontalHeaderLabels(ruleHeaders(type));
    }
    m_bodyLayout->addWidget(table);
}

// Returns the index of the template named in the box, or -1 if the text is not exactly one of the
// names. The text decides, since typing can change it without moving the box's index.
int CMTemplateTipsWindow::chosenTemplate() const
{
    const QString text = templateBox->currentText();
    if (!m_templateNames.contains(text))
        return -1;
    const int index = templateBox->currentIndex();
    // Tells templates of the same name apart: with names A, B, A and index 2, the text A gives 2,
    // while a search by name would give 0.
    if (index >= 0 && index < m_templateNames.size() && m_templateNames.at(index) == text)
        return index;
    // The text differs from the selected row: with names A, B, index 0 and B typed, this gives 1.
    return m_templateNames.indexOf(text);
}

void CMTemplateTipsWindow::onPreviewWindow()
{
    if (!m_table)
        return;
    const int chosen = chosenTemplate();
    // Without a valid template the table keeps what it shows.
    if (chosen < 0)
        return;
    QList<QStringList> modified;
    for (int i = 0; i < m_products.size(); ++i)
        modified.append({m_templateNames.at(chosen)});
    m_table->setModifyData(modified);
}

void CMTemplateTipsWindow::onApplyWindow()
{
    if (!m_table || m_saving)
        return;
    // Without the shop's templates nothing can be chosen: say so instead of closing.
    if (m_templates == Templates::Loading) {
        // The window stays open and the state is still loading, so the answer can arrive and the
        // user can save then.
        m_templateStatus->setText(QStringLiteral("运费模板加载中，加载完成后才能保存"));
        m_templateStatus->show();
        return;
    }
    if (m_templates == Templates::Failed) {
        // Shows the reload link again, so the user can recover without reopening the window.
        showTemplateFailure(QStringLiteral("运费模板未能加载，无法保存"));
        return;
    }
    const int chosen = chosenTemplate();
    // The list is loaded here, but the text in the box names none of its templates; the window
    // then takes the cancel path.
    if (chosen < 0) {
        cancelSave();
        return;
    }
    getSaveBtnPointer()->setEnabled(false);
    onPreviewWindow();
    // A product that already has the template is not changed, so not marked modified. The
    // changed ones go first: the saver's progress counts them and the report names them.
    const QString id = m_templateIds.at(chosen);
    // A product counts as changed when the template it had on opening differs from the chosen one.
    const auto changes = [this, &id](const mainCommidityStr &p) {
        return m_shownTemplateIds.value(p.productCode) != id;
    };
    // Of 5 products, 2 of which already have the template, 3 are counted and moved to the front,
    // so the loop below writes indexes 0 to 2 only.
    m_changedCount = int(std::count_if(m_products.cbegin(), m_products.cend(), changes));
    // Keeps the order within both groups. m_products may then differ from the table's row order,
    // which does no harm to the preview because all rows get the same name.
    std::stable_partition(m_products.begin(), m_products.end(), changes);
    QStringList ids;
    QVector<QStringList> rows;
    for (int i = 0; i < m_changedCount; ++i) {
        mainCommidityStr &product = m_products[i];
        product.freightTemplateId = id;
        product.freightTemplateName = m_templateNames.at(chosen);
        ids.append(product.productCode);
        // Id first, then name, in the order of the column names passed to the saver; rows and ids
        // match by position.
        rows.append({product.freightTemplateId, product.freightTemplateName});
    }
    // All products already have this template, so the window closes without starting a save.
    if (ids.isEmpty()) {
        closeWindow();
        return;
    }
    // The progress connection has to exist before the save begins, or early reports would be lost.
    connectSaver();
    CMSaveLocalDate::getInstance()->saveMainProductDate(
        ids, rows, {QStringLiteral("freightTemplateId"), QStringLiteral("freightTemplateName")});
}

void CMTemplateTipsWindow::onSaverProgress(int num)
{
    m_savedCount = num;
    // Measured against the changed products, not the selection: with 8 selected and 3 changed, the
    // save completes at 3. Waiting for 8 would never finish it.
    setProgressValue(num, m_changedCount);
    if (num < m_changedCount)
        return;
    setProgressValue(100, 100);
    completeSave({QStringLiteral("freightTemplateId")}, 0);
}

void CMTemplateTipsWindow::onCancelApplyWindow()
{
    cancelSave();
}
