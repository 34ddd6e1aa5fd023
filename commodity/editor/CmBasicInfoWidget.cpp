#include "CmBasicInfoWidget.h"
#include "ui_CmBasicInfoWidget.h"

#include "CMDetailReport.h"
#include "commodity/kit/CMCommonCompont.h"
#include "widgets/tables/QCustomTableWidget.h"

#include "commodity/data/CommidityDataStore.h"
#include "widgets/controls/FlowLayout.h"
#include "widgets/controls/QNetWorkLabel.h"
#include "widgets/tables/QLimitEdit.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const char kUploadImg[] = ":/Resource/CommodityManagerWindow/uploadimg.png";
const char kNoImage[] = ":/Resource/CommodityManagerWindow/no-image166.png";

QString textOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

bool isRequiredPicture(const QString &name)
{
    for (int n = 1; n <= 5; ++n) {
        if (name == QStringLiteral("supplierImg%1Url").arg(n))
            return true;
    }
    return false;
}

QPixmap scaled(const char *path, int side)
{
    return QPixmap(QLatin1String(path))
        .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

CmBasicInfoWidget::CmBasicInfoWidget(QWidget *parent)
    : CMBasicWidget(parent)
    , ui(new Ui::CmBasicInfoWidget)
{
    ui->setupUi(this);
}

CmBasicInfoWidget::~CmBasicInfoWidget()
{
    delete ui;
}

void CmBasicInfoWidget::setupUI(const QJsonObject &detail)
{
    if (!m_initialized) {
        initialValues.clear();
        m_initialized = true;
        initControl(detail);
        updateData(QStringLiteral("cmTitle"));
        updateData(QStringLiteral("sellPoint"));
    }
    CMDetailReport::click(QStringLiteral("050001"));
}

void CmBasicInfoWidget::initControl(const QJsonObject &detail)
{
    QVBoxLayout *left = ui->infolefyLayout;
    QVBoxLayout *right = ui->inforightLayout;
    left->addWidget(getTabInfoWidget(detail));
    if (detail.contains(QStringLiteral("cmTitle"))) {
        left->addWidget(
            getLineWidget(QStringLiteral("cmTitle"),
                          CMCommonCompont::getFormatString(QStringLiteral("商品标题：")),
                          textOf(detail, QStringLiteral("cmTitle")),
                          60));
    }
    if (detail.contains(QStringLiteral("sellPoint"))) {
        left->addWidget(
            getLineWidget(QStringLiteral("sellPoint"),
                          CMCommonCompont::getFormatString(QStringLiteral("商品卖点：")),
                          textOf(detail, QStringLiteral("sellPoint")),
                          45));
    }
    QList<QString> urls;
    QList<QString> names;
    for (int n = 1; n <= 10; ++n) {
        const QString key = QStringLiteral("supplierImg%1").arg(n);
        const QString url = textOf(detail, key);
        if (detail.contains(key) && !url.isEmpty()) {
            urls << url;
            // Named by position: a gap in the keys must not give two slots one name.
            names << QStringLiteral("supplierImg%1Url").arg(urls.size());
        }
    }
    const int slotCount = detail.value(QStringLiteral("imageNum")).toVariant().toInt();
    if (slotCount <= 10) {
        for (int j = urls.size(); j < slotCount; ++j) {
            urls << QString();
            names << QStringLiteral("supplierImg%1Url").arg(j + 1);
        }
    }
    // Screen order: the picture row stands below the texts of the left column.
    m_pictureRow = getProductImageWidget(
        CMCommonCompont::getFormatString(QStringLiteral("商品图片：")), urls, names);
    left->addWidget(m_pictureRow);
    if (detail.contains(QStringLiteral("transparentPic"))) {
        right->addWidget(getIamgeInfoWidget(QStringLiteral("transparentPic"),
                                            QStringLiteral("商品透明图："),
                                            textOf(detail, QStringLiteral("transparentPic"))));
    }
    right->addWidget(getIamgeInfoWidget(QStringLiteral("mainPicVideoCode"),
                                        QStringLiteral("主图视频："),
                                        textOf(detail, QStringLiteral("mainPicVedioUrl"))));
    right->addWidget(getIamgeInfoWidget(QStringLiteral("videoCode"),
                                        QStringLiteral("商品视频："),
                                        textOf(detail, QStringLiteral("cmPicVedioUrl"))));
    left->addStretch();
    right->addStretch();
}

QWidget *CmBasicInfoWidget::getTabInfoWidget(const QJsonObject &detail)
{
    auto *block = new QWidget(this);
    block->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *title = new QLabel(QStringLiteral(" 信息参数："), block);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title->setProperty("title", true);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    QJsonArray parameters = detail.value(QStringLiteral("basicList")).toArray();
    for (const QJsonValue &value : detail.value(QStringLiteral("dynList")).toArray())
        parameters.append(value);
    const int rows = (parameters.size() + 1) / 2 + 2;
    QCustomTableWidget *table = CMCommonCompont::getTableProductWidget(this, rows, 4);
    table->setObjectName(QStringLiteral("basicParameterTable"));
    table->setProperty("border-left-first", true);
    table->setProperty("border-top-first", true);
    table->autoHideScrollBar = true;
    const auto put = [table](int row, int column, const QString &text) {
        if (QTableWidgetItem *item = table->item(row, column))
            item->setText(text);
    };
    put(0, 0, QStringLiteral("类目："));
    put(0, 1, textOf(detail, QStringLiteral("categoryName")));
    put(0, 2, QStringLiteral("品牌："));
    put(0, 3, textOf(detail, QStringLiteral("brandName")));
    put(1, 0, QStringLiteral("商品名称："));
    put(1, 1, textOf(detail, QStringLiteral("productName")));
    put(1, 2, QStringLiteral("商品类型："));
    const QString type = textOf(detail, QStringLiteral("cmmdtyType"));
    QString typeText;
    if (type == QLatin1String("00"))
        typeText = QStringLiteral("单一");
    else if (type == QLatin1String("01"))
        typeText = QStringLiteral("通码");
    else if (type == QLatin1String("02"))
        typeText = QStringLiteral("子码");
    put(1, 3, typeText);
    for (int i = 0; i < parameters.size(); ++i) {
        const QJsonObject parameter = parameters.at(i).toObject();
        const int row = 2 + i / 2;
        const int column = (i % 2) * 2;
        put(row, column, textOf(parameter, QStringLiteral("parName")) + QStringLiteral("："));
        put(row,
            column + 1,
            textOf(parameter, QStringLiteral("parValue"))
                + textOf(parameter, QStringLiteral("parUnit")));
    }
    layout->addWidget(title);
    layout->addWidget(table);
    return block;
}

QWidget *CmBasicInfoWidget::getLineWidget(const QString &name,
                                          const QString &labelText,
                                          const QString &value,
                                          int maxLength)
{
    auto *row = new QWidget(this);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *label = new QLabel(labelText, row);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("title", true);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setFixedHeight(28);
    auto *edit = new QLimitEdit(row);
    // The title and the selling point: free text.
    SingleLinePaste::setKind(edit, SingleLinePaste::Kind::FreeText);
    edit->setFixedHeight(28);
    edit->setMaxlength(maxLength);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    edit->setText(value);
    edit->setObjectName(name);
    layout->addWidget(label);
    layout->addWidget(edit);
    initialValues.append({edit, value.left(maxLength)});
    return row;
}

QWidget *CmBasicInfoWidget::getIamgeInfoWidget(const QString &name,
                                               const QString &labelText,
                                               const QString &url)
{
    auto *block = new QWidget(this);
    block->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *label = new QLabel(labelText, block);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setProperty("title", true);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *tile = new QNetWorkLabel(block);
    tile->setProperty("imageLabel", true);
    tile->setFixedSize(164, 164);
    tile->setSvaeImageScale(true);
    tile->setAlignment(Qt::AlignCenter);
    if (name != QLatin1String("transparentPic")) {
        tile->setSupportDelete(true);
        tile->setSupportChangeImage(true, true);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setPixmap(scaled(kUploadImg, 164));
    } else {
        tile->setSupportDelete(false);
        tile->setSupportChangeImage(false, false);
        tile->setPixmap(scaled(kNoImage, 164));
    }
    tile->setLoadImageUrl(url);
    tile->setObjectName(name);
    layout->addWidget(label);
    layout->addWidget(tile);
    initialValues.append({tile, url});
    return block;
}

QWidget *CmBasicInfoWidget::getProductImageWidget(const QString &labelText,
                                                  const QList<QString> &urls,
                                                  const QList<QString> &names)
{
    auto *row = new QWidget(this);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *label = new QLabel(labelText, row);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setProperty("title", true);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *area = new QWidget(row);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *flow = new FlowLayout(0, 22, 22);
    area->setLayout(flow);
    for (int i = 0; i < urls.size(); ++i) {
        auto *tile = new QNetWorkLabel(area);
        tile->setSupportChangeImage(true, false);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setProperty("imageLabel", true);
        tile->setFixedSize(118, 118);
        tile->setSvaeImageScale(true);
        tile->setAlignment(Qt::AlignCenter);
        tile->setPixmap(scaled(kUploadImg, 118));
        tile->setLoadImageUrl(urls.at(i));
        tile->setObjectName(names.value(i));
        tile->setSupportDelete(true);
        flow->addWidget(tile);
        initialValues.append({tile, urls.at(i)});
    }
    layout->addWidget(label);
    layout->addWidget(area);
    return row;
}

CmBasicInfoWidget::Entry *CmBasicInfoWidget::entryOf(QWidget *widget)
{
    for (Entry &entry : initialValues) {
        if (entry.widget == widget)
            return &entry;
    }
    return nullptr;
}

void CmBasicInfoWidget::scrollToRow(QWidget *row)
{
    if (!row)
        return;
    ui->scrollArea->verticalScrollBar()->setValue(row->y() - 20);
}

int CmBasicInfoWidget::getSaveDataJsonOnject(QJsonObject &out, bool checkOnly)
{
    if (!m_initialized)
        return 0;
    int result = 0;
    bool scrolled = false;
    // A missing value wins over every value written after it, and the first one is shown.
    const auto markMissing = [&](QWidget *row) {
        if (!scrolled) {
            scrollToRow(row);
            scrolled = true;
        }
        result = -1;
    };
    const auto noteWritten = [&result] {
        if (result != -1)
            result = 1;
    };
    const QList<Entry> entries = initialValues;
    for (const Entry &entry : entries) {
        const QString name = entry.widget->objectName();
        if (auto *edit = qobject_cast<QLimitEdit *>(entry.widget)) {
            if (name != QLatin1String("cmTitle") && name != QLatin1String("sellPoint"))
                continue;
            const QString text = edit->text();
            if (text.isEmpty()) {
                if (checkOnly)
                    return -1;
                edit->setRedBorderVisible(true, true);
                edit->setPlaceholderText(QStringLiteral("必填"));
                markMissing(edit->parentWidget());
                continue;
            }
            if (text == entry.initial)
                continue;
            if (checkOnly)
                return 1;
            const std::pair<bool, QString> found
                = checkCurPageSensitive(text, QStringLiteral("N"), QStringLiteral("Y"));
            if (const int failed = failedCheck(out))
                return failed;
            if (found.first) {
                edit->setRedBorderVisible(true, false);
                scrollToRow(edit->parentWidget());
                out.insert(QStringLiteral("extInfo"),
                           name == QLatin1String("cmTitle") ? QStringLiteral("商品标题")
                                                            : QStringLiteral("商品卖点"));
                return -2;
            }
            out.insert(name, text);
            noteWritten();
            continue;
        }
        auto *tile = qobject_cast<QNetWorkLabel *>(entry.widget);
        if (!tile)
            continue;
        const QString url = tile->getImageloadUrl();
        if (isRequiredPicture(name)) {
            bool missing = false;
            if (tile->IsNoExistImage()) {
                missing = true;
                if (checkOnly)
                    continue;
            } else if (!url.isEmpty()) {
                if (url == entry.initial)
                    continue;
                if (checkOnly)
                    return 1;
                out.insert(name, url);
                noteWritten();
                continue;
            } else if (entry.initial.isEmpty()) {
                missing = true;
                if (checkOnly)
                    continue;
            } else {
                if (checkOnly)
                    return -1;
                missing = true;
            }
            if (missing) {
                tile->setProperty("redborder", true);
                tile->setStyleSheet(QStringLiteral("QNetWorkLabel{border:1px solid red;}"));
                markMissing(m_pictureRow);
            }
            continue;
        }
        if (url == entry.initial)
            continue;
        if (checkOnly)
            return 1;
        if (name == QLatin1String("transparentPic"))
            continue;
        if (name == QLatin1String("mainPicVideoCode") || name == QLatin1String("videoCode")) {
            // The code of what the tile shows: none once its video was removed.
            out.insert(name, url.isEmpty() ? QString() : tile->getVideoCode());
        } else {
            out.insert(name, url);
        }
        noteWritten();
    }
    return result;
}

void CmBasicInfoWidget::updateData(const QString &key)
{
    for (Entry &entry : initialValues) {
        auto *edit = qobject_cast<QLimitEdit *>(entry.widget);
        if (!edit || edit->objectName() != key)
            continue;
        QVector<QStringList> current;
        QVector<QStringList> preEdit;
        CommidityDataStore::getInstance()->getSelectedGoodsData(
            QStringList {m_productCode}, QStringList {key}, current, preEdit);
        if (current.isEmpty() || preEdit.isEmpty() || current.first().isEmpty())
            continue;
        const QString value = current.first().first().left(edit->maxLength());
        entry.initial = value;
        edit->setText(value);
    }
}
