/*
 * Declares the page that lists downloads by day, fed by webDownloadRecord through its slots. Its
 * widgets are built once, while the day blocks and year labels come and go with the data. The year
 * positions, the last keyword and two flags carry the state that the slots share.
 */
#ifndef DOWNLOADMANAGERWIDGET_H
#define DOWNLOADMANAGERWIDGET_H

#include "webDownloadAccess.h"

#include <QMap>
#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWebEngineDownloadItem;

// The page "文件下载": the account's web downloads, one block a day along a timeline, with the
// download folder and a search by file name.
class DownloadManagerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadManagerWidget(QWidget *parent = nullptr);
    ~DownloadManagerWidget() override;

    // Asks for a save path and accepts the item, or leaves it unaccepted when no path is chosen.
    void downloadRequested(QWebEngineDownloadItem *item);
    QVBoxLayout *itemsLayout() const { return m_itemsLayout; }
    // Null until a search first yields no days.
    QWidget *searchEmptyWidget() const { return m_empty; }
    QMap<QString, int> yearPositions() const { return m_yearPositions; }
    QVector<QLabel *> yearLabels() const { return m_yearLabels; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onNewDownloadRecord(DownloadRecordStr downloadRecord);
    void on_btn_path_clicked();
    void onDayDownloadWidgetDestroyed();
    void onDownloadPathChanged();
    void on_btn_search_clicked();
    void onLineEditTextChanged();
    void on_btn_reset_clicked();

private:
    void buildForm();
    void setUi();
    void setDayDownloadWidget(const QList<DayDownloadRecordStr> &days);
    void initSearchEmptyWidget();
    void setSearchEmptyWidget(bool empty);
    void clearLayout();
    void drawYearSign();
    void rebuildYearPositions(const QList<DayDownloadRecordStr> &days);
    void fitLine();
    void report(const char *element);

    QWidget *m_searchBar = nullptr;
    QLabel *m_searchIcon = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_searchButton = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_items = nullptr;
    QVBoxLayout *m_itemsLayout = nullptr;
    QWidget *m_pathManager = nullptr;
    QPushButton *m_path = nullptr;
    QLabel *m_pathLabel = nullptr;
    QLabel *m_title = nullptr;
    // Null while setUi loads the first days; fitLine and resizeEvent allow for that.
    QWidget *m_line = nullptr;
    QWidget *m_empty = nullptr;
    // Children of m_items; drawYearSign deletes and replaces them.
    QVector<QLabel *> m_yearLabels;
    // Maps a year to the layout index of its first block, leaving out the topmost year. The
    // indexes must follow each insertion and removal.
    QMap<QString, int> m_yearPositions;
    // Keyword of the search now shown; an equal one is not run again.
    QString m_lastKeyword;
    bool m_closing = false;
    // While true, new records are not added to the column.
    bool m_noResults = false;
};

#endif // DOWNLOADMANAGERWIDGET_H
