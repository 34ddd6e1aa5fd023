#ifndef HOMEGUIDEPAGE_H
#define HOMEGUIDEPAGE_H

#include <QPainterPath>
#include <QPointer>
#include <QRect>
#include <QWidget>

// The first-run guide over the home page: pictures of the menu bar, the reminders, the common
// apps and (for four pages) the floor navigation, with a next button and a skip link drawn in.
// Finishing or skipping it is remembered per account and guide version.
class HomeGuidePage : public QWidget
{
    Q_OBJECT
public:
    static bool setHomeGuidePageShow(QWidget *host, bool fourPages);
    static bool isHomeGuiPageVisible();
    static void getGuidePageInfo(bool &visible, QString &version);
    static QString settingsFile();

    explicit HomeGuidePage(QWidget *host);
    ~HomeGuidePage() override;

    void setTotalPage(int total) { m_total = total; }
    int currentPage() const { return m_current; }
    int totalPage() const { return m_total; }
    // Where the buttons were drawn last, in guide pixels.
    QPainterPath nextArea() const { return m_next; }
    QPainterPath skipArea() const { return m_skip; }
    // The box drawn round the menu bar on page 1; empty when the host has no menu bar.
    QRect menuFrame() const { return m_menuFrame; }
    // The box drawn round the reminder card on page 2; empty when the page has no such card.
    QRect remindFrame() const { return m_remindFrame; }
    // The box drawn round the common apps card on page 3; empty when the page has no such card.
    QRect appFrame() const { return m_appFrame; }
    // The picture scale for a guide of that width.
    static double scaleFor(int width);

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onNextPageClicked();
    void onOverPageClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    // The guide takes the keyboard when it shows, whatever held it in the window before.
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // Escape skips the guide, as "跳过" does.
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void report(const char *element);
    QRect remindCardRect() const;
    template<typename Card> QRect cardRect() const;
    // A page is shown only when what it explains is on the home page.
    bool pageAvailable(int page) const;
    // The next page to show after page, 0 when page is the last.
    int nextPage(int page) const;
    // Keeps the current page on one the home page can show, after a layout change under it.
    void settlePage();
    void paintAreas(const QPoint &at, const QPoint &stripAt, double s, bool skip);

    QWidget *m_host = nullptr;
    QPointer<QWidget> m_watchingWindow;
    int m_current = 1;
    int m_total = 4;
    QPainterPath m_next;
    QPainterPath m_skip;
    QRect m_menuFrame;
    QRect m_remindFrame;
    QRect m_appFrame;
};

#endif // HOMEGUIDEPAGE_H
