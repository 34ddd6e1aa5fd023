/*
 * Shows one download as a fixed-size row and follows it from running to paused, failed or
 * finished. m_record.state decides what is shown and what a click does: 0 is running, 1 failed, 2
 * paused and 3 finished. setUi picks the first look; afterwards progress comes from the followed
 * QWebEngineDownloadItem, while the end, a resumed item and a changed path come from
 * webDownloadRecord. Those signals are not addressed to one row, so the handlers compare the
 * record id. Clicks on the labels arrive through eventFilter, and removeRecord closes and thereby
 * deletes the row.
 */
#include "DownloadWidget.h"

#include "WebResources.h"
#include "app/ControlManagerClass.h"
#include "platform/FileRevealer.h"
#include "telemetry/BurPointDataManager.h"
#include "webDownloadRecord.h"
#include "widgets/Question.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QtMath>

namespace {
QString sizeText(qint64 bytes)
{
    return webDownloadRecord::withUnit(static_cast<double>(bytes));
}

// The colour goes into the palette, where eventFilter later reads it back to tell whether the
// hover colour is on.
void colour(QWidget *widget, const QColor &c)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, c);
    widget->setPalette(palette);
}
} // namespace

DownloadWidget::DownloadWidget(const DownloadRecordStr &record, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
{
    WebResources::ensureLoaded();
    m_speedClock = QTime::currentTime();
    m_updateClock = QTime::currentTime();
    setObjectName(QStringLiteral("DownloadWidget"));
    m_fileName = new QLabel(QStringLiteral("fileName"), this);
    m_fileName->setObjectName(QStringLiteral("label_fileName"));
    m_fileName->setGeometry(20, 20, 410, 16);
    m_downloading = new QWidget(this);
    m_downloading->setObjectName(QStringLiteral("widget_downloding"));
    m_downloading->setGeometry(20, 65, 451, 16);
    auto *layout = new QHBoxLayout(m_downloading);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(30);
    layout->setContentsMargins(0, 0, 0, 0);
    m_speed = new QLabel(QStringLiteral("speed"), m_downloading);
    m_speed->setObjectName(QStringLiteral("label_speed"));
    m_fileSize = new QLabel(QStringLiteral("fileSize"), m_downloading);
    m_fileSize->setObjectName(QStringLiteral("label_fileSize"));
    m_time = new QLabel(QStringLiteral("time"), m_downloading);
    m_time->setObjectName(QStringLiteral("label_time"));
    for (QLabel *label : {m_speed, m_fileSize, m_time}) {
        label->setFixedHeight(16);
        layout->addWidget(label);
    }
    layout->addStretch();
    m_state = new QLabel(QStringLiteral("state"), this);
    m_state->setObjectName(QStringLiteral("label_state"));
    m_state->setGeometry(20, 42, 60, 16);
    m_close = new QLabel(this);
    m_close->setObjectName(QStringLiteral("label_close"));
    m_close->setGeometry(540, 20, 16, 16);
    m_close->setPixmap(QPixmap(QStringLiteral(":/Resource/Common/download_close.png")));
    m_close->setScaledContents(true);
    setUi(record);
    setFixedSize(580, 105);
    setAttribute(Qt::WA_StyledBackground);
    // close() in removeRecord relies on this to delete the row.
    setAttribute(Qt::WA_DeleteOnClose);
    m_close->installEventFilter(this);
    connect(webDownloadRecord::getInstance(),
            &webDownloadRecord::signalUpdateDownloadFileInfo,
            this,
            &DownloadWidget::onUpdateDownloadFileInfo);
    connect(webDownloadRecord::getInstance(),
            &webDownloadRecord::downloadItemResumed,
            this,
            [this](const QString &recordId, QWebEngineDownloadItem *item) {
                // A paused or ended row ignores the new item; only a running one switches its
                // progress to it.
                if (recordId != m_record.id || m_record.state != 0)
                    return;
                followItem(item);
                m_time->setText(QStringLiteral("剩余时间：未知"));
            });
    // The record's end, not the object's notices: the engine may end an object more than once
    // or hand the download to a new one, and the pop-up and the row must say the same.
    connect(webDownloadRecord::getInstance(),
            &webDownloadRecord::downloadEnded,
            this,
            &DownloadWidget::onDownloadEnded);
    connect(webDownloadRecord::getInstance(),
            &webDownloadRecord::waitingDownloadFailed,
            this,
            [this](const QString &recordId, const QString &failure) {
                // Only a running row turns into a failed one here; a paused row keeps its look.
                if (m_record.state == 0)
                    onDownloadEnded(recordId, false, failure);
            });
}

// Moves the progress connection from the old item to the new one. Without the disconnect, notices
// from both would be mixed in one speed reading. Null only stops the following.
void DownloadWidget::followItem(QWebEngineDownloadItem *item)
{
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    if (!item)
        return;
    connect(item,
            &QWebEngineDownloadItem::downloadProgress,
            this,
            &DownloadWidget::onUpdateDownloadInfo);
}

void DownloadWidget::setUi(const DownloadRecordStr &record)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    setFont(font);
    for (QLabel *label : {m_fileName, m_fileSize, m_speed, m_state, m_time}) {
        label->setFont(font);
        colour(label, QColor(QStringLiteral("#333333")));
    }
    m_close->setCursor(Qt::PointingHandCursor);
    m_fileName->installEventFilter(this);
    setFileNameText(record.filePath);
    m_buttonStyle = QStringLiteral(
        "QPushButton{border: 1px solid #0066FF;border-radius: 4px;outline: none;font-family: "
        "Microsoft YaHei;font-size: 12px;color: #0066FF;}");
    switch (record.state) {
    case 0: {
        setDownloadingUi();
        followItem(webDownloadRecord::getInstance()->downloadItem(record.id));
        // Must come after setDownloadingUi, which writes its own text into m_time.
        if (webDownloadRecord::getInstance()->isWaiting(record.id))
            m_time->setText(QStringLiteral("等待服务器响应…"));
        break;
    }
    case 2: {
        // The partial file lies beside the target with ".download" added, and its size gives the
        // progress: 30 MB of 120 MB is 25, and an unknown size gives 0.
        const QFileInfo partial(record.filePath + QStringLiteral(".download"));
        if (partial.exists()) {
            const int percent = record.fileSize > 0
                ? static_cast<int>(partial.size() * 100 / record.fileSize)
                : 0;
            setDownloadPauseUi(percent);
        } else {
            // With the partial file gone the stored state changes too, so that the button takes
            // the retry branch and not the resume one.
            m_record.state = 1;
            setDownloadFailUi();
        }
        break;
    }
    case 3:
        setDownloadSucUi();
        break;
    default:
        setDownloadFailUi();
        break;
    }
}

// Cuts the name to 410 pixels and then shrinks the label to the text, so that hovering and
// clicking work on the name and not on the empty space after it. An empty name still leaves a
// width of 1.
void DownloadWidget::setFileNameText(const QString &path)
{
    const QString shown
        = m_fileName->fontMetrics().elidedText(QFileInfo(path).fileName(), Qt::ElideRight, 410);
    m_fileName->setText(shown);
    m_fileName->setFixedWidth(qMax(1, m_fileName->fontMetrics().horizontalAdvance(shown)));
}

// The buttons share one place and one slot, which goes by m_record.state and not by the button
// pressed. m_buttonStyle must be set first, as setUi does.
QPushButton *DownloadWidget::makeButton(const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setGeometry(462, 35, 60, 30);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(m_buttonStyle);
    connect(button, &QPushButton::clicked, this, &DownloadWidget::onDownloadBtnClicked);
    return button;
}

// Made on first need; later calls change nothing, so callers need not check.
void DownloadWidget::initProgressBar()
{
    if (m_progress)
        return;
    m_progress = new QProgressBar(this);
    m_progress->setGeometry(20, 46, 410, 9);
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->setStyleSheet(
        QStringLiteral("QProgressBar{background: #EEEEEE;border-radius: 4px;}QProgressBar::chunk{"
                       "background-color: qlineargradient(spread:pad, x1:0,y1:0,x2:1,y2:0,stop:0 "
                       "#009AFF,stop:1 #0066FF);border-radius: 4px;}"));
}

void DownloadWidget::setDownloadingUi()
{
    m_speed->setText(QStringLiteral("下载速度:0B/S"));
    m_fileSize->setText(QStringLiteral("文件大小：%1").arg(sizeText(m_record.fileSize)));
    m_time->setText(QStringLiteral("剩余时间:未知"));
    m_state->hide();
    if (!m_pause) {
        m_pause = makeButton(QStringLiteral("暂停"));
        m_pause->hide();
    }
    initProgressBar();
    m_progress->show();
}

void DownloadWidget::setDownloadPauseUi(int percent)
{
    m_speed->setText(QStringLiteral("下载速度:0B/s"));
    m_fileSize->setText(
        QStringLiteral("文件大小：%1")
            .arg(m_record.fileSize > 0 ? sizeText(m_record.fileSize) : QStringLiteral("未知")));
    m_time->setText(QStringLiteral("已暂停"));
    m_state->hide();
    if (!m_pause) {
        m_pause = makeButton(QStringLiteral("继续"));
        m_pause->hide();
    }
    initProgressBar();
    m_progress->setValue(percent);
    m_progress->show();
}

// An empty cause falls back to the general wording. The label's width is the text's plus 4, held
// between 60 and 430: 30 gives 60, 200 gives 204, 600 gives 430. From x = 20 that ends at 450 at
// most, short of the button at 462.
void DownloadWidget::setDownloadFailUi(const QString &failure)
{
    m_state->setText(failure.isEmpty() ? QStringLiteral("下载失败") : failure);
    // A cause takes more room than the bare word, up to the button.
    m_state->resize(qBound(60, m_state->fontMetrics().horizontalAdvance(m_state->text()) + 4, 430),
                    16);
    colour(m_state, Qt::red);
    m_state->show();
    m_downloading->hide();
    if (!m_retry)
        m_retry = makeButton(QStringLiteral("重试"));
    m_retry->show();
}

// Looks at the disk each time, since a finished file may have been moved or deleted since. If it
// is missing, the name is struck out and the method returns before the links for showing and
// deleting the file are made.
void DownloadWidget::setDownloadSucUi()
{
    m_downloading->hide();
    m_state->show();
    if (!QFileInfo(m_record.filePath).isFile()) {
        m_state->setText(QStringLiteral("文件不存在"));
        strikeOutName();
        return;
    }
    m_state->setText(QStringLiteral("下载已完成"));
    colour(m_state, QColor(QStringLiteral("#333333")));
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    if (!m_reveal) {
        m_reveal = new QLabel(QStringLiteral("在文件夹中显示"), this);
        m_reveal->setGeometry(20, 65, 84, 16);
        m_deleteFile = new QLabel(QStringLiteral("删除文件"), this);
        m_deleteFile->setGeometry(125, 65, 48, 16);
        for (QLabel *label : {m_reveal, m_deleteFile}) {
            label->setFont(font);
            colour(label, QColor(QStringLiteral("#0066FF")));
            label->setCursor(Qt::PointingHandCursor);
            label->installEventFilter(this);
        }
    }
    m_reveal->show();
    m_deleteFile->show();
    m_fileName->setCursor(Qt::PointingHandCursor);
}

// Undoes the look of setDownloadFailUi: hides the retry button and brings the speed row back,
// which setDownloadingUi then fills.
void DownloadWidget::setRetryUi()
{
    colour(m_state, QColor(QStringLiteral("#0066FF")));
    if (m_retry)
        m_retry->hide();
    m_downloading->show();
    setDownloadingUi();
}

// The struck-out font is also a mark: eventFilter gives such a name no hover colour.
void DownloadWidget::strikeOutName()
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    font.setStrikeOut(true);
    m_fileName->setFont(font);
    m_fileName->setCursor(Qt::ArrowCursor);
}

// Rounds up to whole seconds and shows at most two units. 1000 bytes at 300 a second give 4秒, 125
// seconds give 2分钟5秒, and 3725 give 1小时2分钟, the last 5 seconds dropped. A speed of zero or less
// gives 0秒.
QString DownloadWidget::timeRemaining(double bytesLeft, double bytesPerSecond)
{
    const int s = bytesPerSecond > 0 ? static_cast<int>(qCeil(bytesLeft / bytesPerSecond)) : 0;
    if (s < 60)
        return QStringLiteral("%1秒").arg(s);
    if (s < 3600)
        return QStringLiteral("%1分钟%2秒").arg(s / 60).arg(s % 60);
    return QStringLiteral("%1小时%2分钟").arg(s / 3600).arg((s % 3600) / 60);
}

void DownloadWidget::onUpdateDownloadInfo(qlonglong bytesReceived, qlonglong bytesTotal)
{
    // A resumed download may already hold many bytes at its first notice. Counting them would give
    // a false burst of speed, so that notice only sets the baseline.
    if (m_firstNotice) {
        m_baseline = bytesReceived;
        m_firstNotice = false;
        return;
    }
    // Limits the row to one update a second. A skipped notice leaves the baseline alone, so its
    // bytes count in the next reading.
    if (m_updateClock.msecsTo(QTime::currentTime()) < 1000)
        return;
    m_updateClock = QTime::currentTime();
    initProgressBar();
    const auto zeroState = [this] {
        m_progress->setValue(0);
        m_speed->setText(QStringLiteral("下载速度：0B/S"));
        m_fileSize->setText(QStringLiteral("文件大小：未知"));
        m_time->setText(QStringLiteral("剩余时间：未知"));
    };
    const int elapsed = m_speedClock.msecsTo(QTime::currentTime());
    // Guards the division below; the baseline still moves, so the next reading starts from here.
    if (elapsed <= 0) {
        m_speedClock = QTime::currentTime();
        zeroState();
        m_baseline = bytesReceived;
        return;
    }
    // Bytes since the last reading over milliseconds: 2,000,000 bytes in 2000 ms are 1,000,000 a
    // second. Multiplying before dividing keeps the fraction from being lost too early in integer
    // arithmetic.
    const qint64 speed = (bytesReceived - m_baseline) * 1000 / elapsed;
    m_speedClock = QTime::currentTime();
    if (speed == 0) {
        zeroState();
    } else {
        // Qt reports a total of -1 when the size is unknown, and then neither a percentage nor a
        // remaining time can be worked out.
        if (bytesTotal > 0) {
            m_progress->setValue(static_cast<int>(bytesReceived * 100 / bytesTotal));
            m_fileSize->setText(QStringLiteral("文件大小：%1").arg(sizeText(bytesTotal)));
            m_time->setText(QStringLiteral("剩余时间：%1")
                                .arg(timeRemaining(static_cast<double>(bytesTotal - bytesReceived),
                                                   static_cast<double>(speed))));
        } else {
            m_progress->setValue(0);
            m_fileSize->setText(QStringLiteral("文件大小：未知"));
            m_time->setText(QStringLiteral("剩余时间：未知"));
        }
        m_speed->setText(QStringLiteral("下载速度：%1/S").arg(sizeText(speed)));
    }
    m_baseline = bytesReceived;
}

// Settles the row in its final look. The state is set along with it, because the button and the
// name go by the state afterwards. The item is then let go, or a late progress notice could write
// over the result.
void DownloadWidget::onDownloadEnded(const QString &recordId,
                                     bool completed,
                                     const QString &failure)
{
    if (recordId != m_record.id)
        return;
    if (m_pause)
        m_pause->hide();
    if (m_progress)
        m_progress->hide();
    if (completed) {
        m_record.state = 3;
        setDownloadSucUi();
    } else {
        m_record.state = 1;
        setDownloadFailUi(failure);
    }
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = nullptr;
}

// Record and label change together, because the links and the removal later use m_record.filePath.
void DownloadWidget::onUpdateDownloadFileInfo(QString recordId,
                                              QString filePath,
                                              qlonglong fileSize)
{
    if (recordId != m_record.id)
        return;
    m_record.filePath = filePath;
    m_record.fileSize = fileSize;
    setFileNameText(filePath);
    m_fileSize->setText(QStringLiteral("文件大小：%1")
                            .arg(fileSize > 0 ? sizeText(fileSize) : QStringLiteral("未知")));
}

void DownloadWidget::report(const char *element)
{
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("XZGL"),
                                                        QStringLiteral("XZGLCK"),
                                                        QString::fromLatin1(element),
                                                        QStringLiteral("下载管理"),
                                                        QJsonObject());
}

void DownloadWidget::restartDownload()
{
    webDownloadRecord::getInstance()->restartDownload(m_record.url);
}

// Retry and resume both ask the controller to start the url again, and both return without a
// report when the download limit is reached.
void DownloadWidget::onDownloadBtnClicked()
{
    webDownloadRecord *controller = webDownloadRecord::getInstance();
    switch (m_record.state) {
    case 1:
        if (controller->downloadCountIsMax())
            return;
        restartDownload();
        report("XZ01010006");
        break;
    case 2:
        if (controller->downloadCountIsMax())
            return;
        restartDownload();
        if (m_pause)
            m_pause->setText(QStringLiteral("暂停"));
        report("XZ01010005");
        break;
    case 0:
        // Set before the pause call, so that a resumed item or a failed wait reported during it
        // finds the row paused and is ignored.
        m_record.state = 2;
        controller->downloadPause(m_record.id, true);
        if (m_pause)
            m_pause->setText(QStringLiteral("继续"));
        m_speed->setText(QStringLiteral("下载速度：0B/S"));
        m_time->setText(QStringLiteral("已暂停"));
        report("XZ01010003");
        break;
    default:
        break;
    }
}

void DownloadWidget::removeRecord()
{
    const int state = m_record.state;
    if (state == 0 || state == 2) {
        // The row may be destroyed while the question is open, so the pointer is tested before a
        // member is touched again.
        QPointer<DownloadWidget> self(this);
        const Question::Answer answer
            = Question::ask(Question::YesDoes::Deletes, QStringLiteral("下载未完成是否确认删除？"));
        if (!self || answer != Question::Answer::Yes)
            return;
        webDownloadRecord::getInstance()->cancelDownload(m_record.id);
        report("XZ01010004");
    } else if (state == 1) {
        ControlManagerClass::getInstance()->NotifyCloseDownloadItem(m_record.id);
        report("XZ01010007");
    } else {
        report("XZ01010007");
    }
    // Reads the state afresh, not the copy above, as it may have changed while the question was
    // open.
    webDownloadRecord::getInstance()->removeDownloadRecord(m_record.id, m_record.state == 0);
    // Only the partial file goes; a finished file stays on disk.
    QFile::remove(m_record.filePath + QStringLiteral(".download"));
    close();
}

// Gives the plain labels their clicks and hover. A press of any mouse button counts, and true is
// returned for handled events so that the label does not process them as well.
bool DownloadWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        if (watched == m_close) {
            // Removing closes the row; the press must not reach it afterwards.
            QMetaObject::invokeMethod(
                this, [this] { removeRecord(); }, Qt::QueuedConnection);
            return true;
        }
        if (watched == m_fileName) {
            // Only a finished file opens.
            if (m_record.state == 3)
                FileRevealer::open(m_record.filePath);
            report("XZ01010008");
            return true;
        }
        if (m_reveal && watched == m_reveal) {
            // Turns backslashes into slashes in the stored path itself, not just for this call.
            m_record.filePath.replace(QLatin1Char('\\'), QLatin1Char('/'));
            FileRevealer::reveal(m_record.filePath);
            report("XZ01010009");
            return true;
        }
        if (m_deleteFile && watched == m_deleteFile) {
            // Deletes only the file; the record and its state stay, and the row takes the look
            // that setDownloadSucUi gives to a missing file.
            QFile::remove(m_record.filePath);
            m_state->setText(QStringLiteral("文件不存在"));
            strikeOutName();
            m_reveal->hide();
            m_deleteFile->hide();
            report("XZ01010010");
            return true;
        }
    } else if (watched == m_fileName && (type == QEvent::Enter || type == QEvent::Leave)) {
        if (type == QEvent::Enter) {
            if (m_record.state == 3 && !m_fileName->font().strikeOut())
                colour(m_fileName, QColor(QStringLiteral("#0066FF")));
        } else if (m_fileName->palette().color(QPalette::WindowText).blue() == 255) {
            // The hover colour #0066FF has a blue of 255 and the normal #333333 one of 51, so the
            // test tells whether there is a hover colour to take off.
            colour(m_fileName, QColor(QStringLiteral("#333333")));
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The picture forms the row's background, 2 pixels in from each edge: 576 by 101 in a row of 580
// by 105.
void DownloadWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(QRect(2, 2, width() - 4, height() - 4),
                       QPixmap(QStringLiteral(":/Resource/Common/downloadShadow.png")));
    painter.end();
    QWidget::paintEvent(event);
}
