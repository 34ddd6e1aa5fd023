#include "CMProductDetailPCWidget.h"

#include "CMDetailReport.h"
#include "QRichTextEdit.h"
#include "services/WindowManager.h"

#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char kPageName[] = "商品详情（电脑端）";
const char kMissingPage[] = "HtmlIsNotExist";
const char kParkedEditor[] = "parkedRichTextEdit";

QString base64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}
} // namespace

const QString CMProductDetailPCWidget::unreadMessage
    = QStringLiteral("商品详情（电脑端）读取失败，请稍后重试");

CMProductDetailPCWidget::CMProductDetailPCWidget(QWidget *parent)
    : CMProductDetailBasicWidget(parent)
    , m_keeper(parent)
{
    setObjectName(QStringLiteral("CMProductDetailPCWidget"));
    getVerticalLayout()->setContentsMargins(0, 0, 0, 0);
}

void CMProductDetailPCWidget::parkEditor(QWidget *keeper)
{
    if (!m_richTextEdit || !keeper)
        return;
    m_richTextEdit->setObjectName(QLatin1String(kParkedEditor));
    m_richTextEdit->hide();
    m_richTextEdit->setParent(keeper);
    m_richTextEdit = nullptr;
}

void CMProductDetailPCWidget::ensureEditor()
{
    if (m_richTextEdit)
        return;
    // A web view costs far more than the rest of the page: the one of the previous product's
    // page is taken over, emptied of that product's text.
    QRichTextEdit *parked = m_keeper ? m_keeper->findChild<QRichTextEdit *>(
                                QLatin1String(kParkedEditor), Qt::FindDirectChildrenOnly)
                                     : nullptr;
    if (parked) {
        parked->setObjectName(QString());
        parked->setParent(getBodyWidget());
        m_richTextEdit = parked;
        m_richTextEdit->setHtmlContent(QString());
    } else {
        m_richTextEdit = new QRichTextEdit(getBodyWidget());
    }
    m_richTextEdit->move(0, 0);
    m_richTextEdit->setFixedSize(getBodyWidget()->size().expandedTo(QSize(100, 100)));
    m_richTextEdit->show();
}

QString CMProductDetailPCWidget::getTypeValue(const QString &type)
{
    if (type == QLatin1String("1"))
        return QStringLiteral("cat_mod");
    if (type == QLatin1String("2"))
        return QStringLiteral("usr_mod");
    return QString();
}

QString CMProductDetailPCWidget::removeSpecialSymbols(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QRegularExpression(QStringLiteral("[&%]")));
    return QLatin1Char('"') + cleaned + QLatin1Char('"');
}

void CMProductDetailPCWidget::setupUI(const QJsonObject &detail)
{
    if (!m_initialized) {
        m_initialized = true;
        ensureEditor();
        const QJsonObject intro = detail.value(QLatin1String("cmIntroduce")).toObject();
        if (intro.value(QLatin1String("isMultiModule")).toVariant().toString()
            != QLatin1String("N")) {
            QStringList names;
            for (const QJsonValue &value : intro.value(QLatin1String("moduleList")).toArray()) {
                const QJsonObject object = value.toObject();
                pcDetailModuleStr module;
                module.moduleId = object.value(QLatin1String("moduleId")).toString();
                module.moduleName = object.value(QLatin1String("moduleName")).toString();
                module.moduleTxt = object.value(QLatin1String("moduleTxt")).toString();
                module.curModuleTxt = module.moduleTxt;
                module.moduleType
                    = getTypeValue(object.value(QLatin1String("moduleType")).toString());
                const QJsonValue order = object.value(QLatin1String("moduleOrder"));
                module.moduleOrder = order.isDouble() ? QString::number(order.toDouble(), 'g', 17)
                                                      : order.toVariant().toString();
                module.isRequired = object.value(QLatin1String("isRequired")).toString();
                m_modules.append(module);
                names << module.moduleName
                        + (module.isRequired == QLatin1String("Y") ? QStringLiteral("（必填）")
                                                                   : QStringLiteral("（选填）"));
            }
            setHeadModelList(names);
            m_isMultiModule = true;
        } else {
            getVerticalLayout()->setContentsMargins(0, 0, 0, 0);
            const QString html = detail.value(QLatin1String("introduction")).toString();
            m_richTextEdit->setHtmlContent(html);
            m_introduction = html;
            m_isMultiModule = false;
            // The page rewrites server HTML in its own form (quotes, closing marks): a text
            // that was only looked at must not count as edited.
            bool alive = true;
            m_shownIntroductionRead = readShown(&m_shownIntroduction, &alive);
            if (!alive)
                return;
        }
        if (QWidget *container = WindowManager::getInstance()->pageContainerWidget())
            container->update();
    }
    CMDetailReport::click(QStringLiteral("050003"));
}

void CMProductDetailPCWidget::currentWidgetChanged(int index)
{
    if (!m_richTextEdit || index < 0 || index >= m_modules.size())
        return;
    // Reads and writes wait for the web page; the pane may drop this page meanwhile.
    QPointer<CMProductDetailPCWidget> self(this);
    if (m_curModuleIndex >= 0 && m_curModuleIndex < m_modules.size()) {
        bool answered = false;
        const QString html = m_richTextEdit->getHtmlContent(&answered);
        if (!self)
            return;
        // Without an answer the module keeps what it had; an empty text would read as deleted.
        if (answered)
            m_modules[m_curModuleIndex].curModuleTxt = html;
    }
    m_richTextEdit->setHtmlContent(m_modules[index].curModuleTxt);
    if (!self)
        return;
    m_curModuleIndex = index;
    pcDetailModuleStr &module = m_modules[index];
    if (!module.shownRead && module.curModuleTxt == module.moduleTxt) {
        QString shown;
        bool alive = true;
        const bool read = readShown(&shown, &alive);
        if (!alive || index >= m_modules.size())
            return;
        m_modules[index].shownRead = read;
        m_modules[index].shownTxt = shown;
    }
}

bool CMProductDetailPCWidget::readShown(QString *text, bool *alive)
{
    QPointer<CMProductDetailPCWidget> self(this);
    bool answered = false;
    const QString shown = m_richTextEdit->getHtmlContent(&answered);
    *alive = !self.isNull();
    if (!self || !answered || shown == QLatin1String(kMissingPage))
        return false;
    *text = shown;
    return true;
}

int CMProductDetailPCWidget::checkText(const QString &text, QJsonObject &out, bool checkOnly)
{
    if (checkOnly)
        return 0;
    const auto hit = checkCurPageSensitive(
        removeSpecialSymbols(text), QStringLiteral("Y"), QStringLiteral("Y"));
    if (const int failed = failedCheck(out))
        return failed;
    if (hit.first) {
        out.insert(QStringLiteral("extInfo"), QString::fromUtf8(kPageName));
        return -2;
    }
    return 0;
}

int CMProductDetailPCWidget::getSaveDataJsonOnject(QJsonObject &out, bool checkOnly)
{
    if (!m_initialized || !m_richTextEdit)
        return 0;
    QPointer<CMProductDetailPCWidget> self(this);
    if (!m_isMultiModule) {
        bool answered = false;
        const QString text = m_richTextEdit->getHtmlContent(&answered);
        if (!self)
            return 0;
        if (!answered) {
            out.insert(QStringLiteral("extMsg"), unreadMessage);
            return -1;
        }
        if (text == m_introduction || (m_shownIntroductionRead && text == m_shownIntroduction)
            || text == QLatin1String(kMissingPage))
            return 0;
        if (text.isEmpty())
            return -1;
        if (const int stop = checkText(text, out, checkOnly))
            return stop;
        out.insert(QStringLiteral("introduction"), base64(text));
        return 1;
    }

    if (m_curModuleIndex < 0 || m_curModuleIndex >= m_modules.size())
        return 0;
    bool answered = false;
    const QString shown = m_richTextEdit->getHtmlContent(&answered);
    if (!self)
        return 0;
    if (!answered) {
        out.insert(QStringLiteral("extMsg"), unreadMessage);
        return -1;
    }
    m_modules[m_curModuleIndex].curModuleTxt = shown;

    bool changed = false;
    for (const pcDetailModuleStr &module : qAsConst(m_modules)) {
        if (module.curModuleTxt == module.moduleTxt
            || (module.shownRead && module.curModuleTxt == module.shownTxt)
            || module.curModuleTxt == QLatin1String(kMissingPage))
            continue;
        if (module.curModuleTxt.isEmpty()) {
            if (module.isRequired == QLatin1String("Y"))
                return -1;
            changed = true;
            continue;
        }
        if (const int stop = checkText(module.curModuleTxt, out, checkOnly))
            return stop;
        changed = true;
    }
    if (!changed)
        return 0;
    QJsonArray list;
    for (const pcDetailModuleStr &module : qAsConst(m_modules)) {
        list.append(QJsonObject {{QStringLiteral("moduleName"), module.moduleName},
                                 {QStringLiteral("content"),
                                  base64(module.shownRead && module.curModuleTxt == module.shownTxt
                                             ? module.moduleTxt
                                             : module.curModuleTxt)},
                                 {QStringLiteral("type"), module.moduleType},
                                 {QStringLiteral("moduleId"), module.moduleId},
                                 {QStringLiteral("num"), module.moduleOrder}});
    }
    out.insert(QStringLiteral("detailModule"), list);
    return 1;
}

void CMProductDetailPCWidget::resizeEvent(QResizeEvent *)
{
    QTimer::singleShot(30, this, [this] {
        if (m_richTextEdit)
            m_richTextEdit->setFixedSize(getBodyWidget()->width(), getBodyWidget()->height());
    });
}
