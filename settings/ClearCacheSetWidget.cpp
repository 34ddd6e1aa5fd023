/*
 * Measures the user's cached files and deletes them on request, together with the browsing history
 * if ticked. A scan puts one size task per folder into the shared thread pool; the finished tasks
 * come back by id and are summed, and the last one shows the total and enables the clean button.
 * Cleaning runs directly in the click handler and then starts a new scan, so the figures show what
 * is really left. The free functions at the top measure and delete folder trees without following
 * links inside them.
 */
#include "ClearCacheSetWidget.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "app/QThreadPoolManager.h"
#include "app/StorUsedHisData.h"
#include "app/ThradFunctionTask.h"
#include "services/FrameResources.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
// Leaving out "." and ".." is essential: the recursive functions would otherwise walk into the
// folder itself and its parent.
const QDir::Filters kEntries = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot;
} // namespace

// Runs in a pool thread, so it touches no widget. A missing path or a link counts 0; a folder with
// a 300-byte file and a subfolder holding 200 bytes gives 500.
qint64 dirFileSize(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists())
        return 0;
    if (info.isFile())
        return info.size();
    qint64 total = 0;
    const QFileInfoList entries = QDir(path).entryInfoList(kEntries);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            total += dirFileSize(path + QLatin1Char('/') + entry.fileName());
        else
            total += entry.size();
    }
    return total;
}

// Empties a folder but keeps it. An empty path is turned away first, because QDir would take it
// for the working directory.
bool clearDirContents(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo folder(path);
    // A path that does not exist counts as already cleared and gives true; a plain file or a link
    // gives false and is left alone.
    if (folder.isSymLink() || !folder.isDir())
        return !folder.exists() && !folder.isSymLink();
    // Each deletion below stands to the left of "&& all", so it is still carried out after an
    // earlier one has failed; the other way round, the first failure would stop the rest.
    bool all = true;
    const QFileInfoList entries = QDir(path).entryInfoList(kEntries);
    for (const QFileInfo &entry : entries) {
        // A link is removed itself; what it points to may lie anywhere.
        if (entry.isSymLink() || !entry.isDir())
            all = QFile::remove(entry.absoluteFilePath()) && all;
        else
            all = delDir(entry.absoluteFilePath()) && all;
    }
    return all;
}

bool delDir(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo folder(path);
    if (folder.isSymLink())
        return QFile::remove(path);
    if (!folder.exists())
        return true;
    // The result can be ignored, because rmdir removes only an empty folder and so fails by itself
    // if anything was left.
    clearDirContents(path);
    // rmdir, not rmpath: the folders above are not ours to remove.
    return QDir().rmdir(folder.absoluteFilePath());
}

IconLabelWidget::IconLabelWidget(QWidget *parent)
    : QWidget(parent)
{
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);
    // One turn takes 1.5 seconds and repeats until stop, as a loop count of -1 means endless;
    // after 375 ms the angle is 90 degrees.
    m_rotation = new QVariantAnimation(this);
    m_rotation->setStartValue(0.0);
    m_rotation->setEndValue(360.0);
    m_rotation->setDuration(1500);
    m_rotation->setLoopCount(-1);
    connect(
        m_rotation, &QVariantAnimation::valueChanged, this, &IconLabelWidget::onAnimaValueChanged);
}

void IconLabelWidget::setText(const QString &icon, const QString &text, bool rotate)
{
    m_icon = icon;
    m_text = text;
    if (rotate)
        m_rotation->start();
    else
        m_rotation->stop();
    update();
}

bool IconLabelWidget::isRotating() const
{
    return m_rotation->state() == QAbstractAnimation::Running;
}

void IconLabelWidget::onAnimaValueChanged(QVariant value)
{
    m_angle = value.toReal();
    update();
}

void IconLabelWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A picture that cannot be loaded stays null, and then only the text is drawn.
    const QPixmap icon
        = QPixmap(m_icon).scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!icon.isNull()) {
        painter.save();
        // Moves the origin to the icon's centre so that it turns on the spot: 20 pixels wide, it
        // is centred at x = 16 and covers 6 to 26, clear of the text at 34. save and restore keep
        // the text from turning too.
        painter.translate(icon.width() / 2.0 + 6, height() / 2.0);
        painter.rotate(m_angle);
        painter.drawPixmap(-icon.width() / 2, -icon.height() / 2, icon);
        painter.restore();
    }
    painter.setPen(QColor(QStringLiteral("#333333")));
    painter.drawText(
        QRect(34, 0, width() - 34, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

ClearCacheSetWidget::ClearCacheSetWidget(QWidget *parent)
    : QWidget(parent)
{
    FrameResources::ensureLoaded();
    setObjectName(QStringLiteral("ClearCacheSetWidget"));
    setFixedWidth(556);
    setFixedHeight(300);
    auto *column = new QVBoxLayout(this);
    m_tip = new IconLabelWidget(this);
    m_tip->setObjectName(QStringLiteral("tipWidget"));
    m_tip->setFixedSize(326, 36);
    column->addWidget(m_tip);
    auto *grid = new QGridLayout;
    m_cookieBox = new QCheckBox(QStringLiteral("浏览记录及cookie"), this);
    m_cookieBox->setObjectName(QStringLiteral("cookieCheckBox"));
    m_cookieLabel = new QLabel(QStringLiteral("0 KB"), this);
    m_cookieLabel->setObjectName(QStringLiteral("cookieLabel"));
    m_fileBox = new QCheckBox(QStringLiteral("缓存的图片和文件"), this);
    m_fileBox->setObjectName(QStringLiteral("fileCheckBox"));
    m_fileLabel = new QLabel(QStringLiteral("0 KB"), this);
    m_fileLabel->setObjectName(QStringLiteral("fileLabel"));
    for (QLabel *label : {m_cookieLabel, m_fileLabel})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_cookieBox, 0, 0);
    grid->addWidget(m_cookieLabel, 0, 1);
    grid->addWidget(m_fileBox, 1, 0);
    grid->addWidget(m_fileLabel, 1, 1);
    column->addLayout(grid);
    m_clean = new QPushButton(QStringLiteral("一键清理"), this);
    m_clean->setObjectName(QStringLiteral("cleanBtn"));
    m_clean->setFixedSize(310, 40);
    m_clean->setStyleSheet(QStringLiteral("font-size:16px;"));
    m_clean->setAutoDefault(false);
    m_clean->setDefault(false);
    column->addWidget(m_clean, 0, Qt::AlignHCenter);
    column->addStretch();

    m_folders = QStringList {CommonMethod::getInstance()->createCustomPath(
        {QStringLiteral("Commodity")}, CommonData::getInstance()->getCurUserDir())};
    connect(m_clean, &QPushButton::clicked, this, &ClearCacheSetWidget::onCleanBtnClicked);
    connect(QThreadPoolManager::getInstance(),
            &QThreadPoolManager::finsihed,
            this,
            &ClearCacheSetWidget::onCalFileBytesTaskFinished);
    initCalFileBytes();
}

// Starts a scan from zero. Clearing the ids makes results of an earlier scan count for nothing,
// and the button stays disabled until the total is known. At least one folder is needed, since
// only a finished task leads to onFinished.
void ClearCacheSetWidget::initCalFileBytes()
{
    m_finished = 0;
    m_bytes = 0;
    m_pendingTasks.clear();
    m_clean->setEnabled(false);
    m_tip->setText(QStringLiteral(":/Resource/Common/refreash.png"),
                   QStringLiteral("正在扫描缓存文件，请稍后…"),
                   true);
    m_cookieLabel->setText(CommonUtils::byteFotmatString(0));
    for (const QString &folder : qAsConst(m_folders)) {
        auto *task = new ThradFunctionTask;
        task->function = [folder] {
            return QVariant::fromValue(dirFileSize(folder));
        };
        // Noted before the task is handed over, so that its id is already known whenever the
        // result arrives.
        m_pendingTasks.append(task->id);
        QThreadPoolManager::getInstance()->AddTask(task);
    }
}

void ClearCacheSetWidget::onCalFileBytesTaskFinished(QString id, QVariant result)
{
    // The pool announces every task of the program; only this scan's count here.
    if (!m_pendingTasks.removeOne(id))
        return;
    ++m_finished;
    m_bytes += result.toULongLong();
    // With two folders the first result would only be added up (1 < 2), and the second would show
    // the total.
    if (m_finished < m_folders.size())
        return;
    m_fileLabel->setText(CommonUtils::byteFotmatString(m_bytes));
    onFinished();
}

void ClearCacheSetWidget::onFinished()
{
    m_clean->setEnabled(true);
    m_tip->setText(QStringLiteral(":/Resource/Common/clear.png"),
                   QStringLiteral("有%1缓存数据待清理").arg(CommonUtils::byteFotmatString(m_bytes)),
                   false);
    emit scanFinished();
}

// With neither box ticked nothing happens. Failed deletions are not reported here; such files
// appear again in the new scan's total.
void ClearCacheSetWidget::onCleanBtnClicked()
{
    const bool history = m_cookieBox->isChecked();
    const bool files = m_fileBox->isChecked();
    if (history)
        StorUsedHisData::getInstance()->clearData();
    if (files) {
        // The folder itself stays: it is where the next pictures are cached.
        for (const QString &folder : qAsConst(m_folders))
            clearDirContents(folder);
    }
    if (history || files)
        initCalFileBytes();
}
