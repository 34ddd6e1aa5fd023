#ifndef CMTEMPLATETIPSWINDOW_H
#define CMTEMPLATETIPSWINDOW_H

#include "CMBatchSaveTipsWindow.h"

#include <QHash>
#include <QJsonObject>

class CMTableView;
class CustomComboBox;
class QLabel;
class QVBoxLayout;

// Batch edit of the freight template: the shop's templates in a searchable box, the chosen
// template's regional rules below it.
class CMTemplateTipsWindow : public CMBatchSaveTipsWindow
{
    Q_OBJECT
public:
    explicit CMTemplateTipsWindow(const QString &name, QWidget *parent = nullptr);

    void setTableWidgetData(const QList<mainCommidityStr> &products);

    // Headers and the reply keys of columns 2 to 5 for a valuation type; empty for others.
    static QStringList ruleHeaders(const QString &valuationType);
    static QStringList ruleKeys(const QString &valuationType);
    // Beside the template box: that the templates load, or why they are missing.
    QLabel *templateStatus() const { return m_templateStatus; }

protected slots:
    void onCancelApplyWindow() override;
    void onPreviewWindow() override;
    void onApplyWindow() override;

private slots:
    void onComboxIndexChanged(int index);

private:
    void setupUi();
    void queryTemplates();
    void showTemplateFailure(const QString &text);
    void showTemplates(const QJsonObject &obj);
    void showRules(const QJsonObject &obj);
    // The chosen template's index in the lists, or -1 when the text names none.
    int chosenTemplate() const;
    void onSaverProgress(int num) override;

    QVBoxLayout *m_bodyLayout = nullptr;
    CMTableView *m_table = nullptr;
    CustomComboBox *templateBox = nullptr;
    QStringList m_templateIds;
    QStringList m_templateNames;
    QLabel *m_templateStatus = nullptr;
    enum class Templates { Loading, Failed, Loaded };
    Templates m_templates = Templates::Loading;
    // Only the newest template query fills the box.
    int m_templatesRequest = 0;
    // The number of the newest rule request; answers of earlier ones are dropped.
    int m_rulesRequest = 0;
    // The template of each product as the dialog opened, and how many products the save
    // under way changes.
    QHash<QString, QString> m_shownTemplateIds;
    int m_changedCount = 0;
};

#endif // CMTEMPLATETIPSWINDOW_H
