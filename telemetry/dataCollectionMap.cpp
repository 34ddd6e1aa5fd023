#include "dataCollectionMap.h"

namespace {

struct ElementGroup
{
    const char *pageName;
    const char *pageId;
    const char *modName;
    const char *modId;
    // Element code and element name, alternating, ended by a null.
    const char *const *elements;
};

const char *const kLoginPassword[] = {"DL01010001",
                                      "注册账号",
                                      "DL01010002",
                                      "找回密码",
                                      "DL01010003",
                                      "记住密码",
                                      "DL01010004",
                                      "自动登录",
                                      "DL01010005",
                                      "登录Mirelo",
                                      "DL01010006",
                                      "登录",
                                      "DL01010007",
                                      "二维码登录",
                                      "DL01010008",
                                      "代理设置",
                                      nullptr};
const char *const kLoginPhone[] = {"DL02010001",
                                   "VesmorToravi",
                                   "DL02010002",
                                   "返回二维码登录",
                                   "DL02010003",
                                   "输入密码，直接登录",
                                   "DL02010004",
                                   "点击刷新",
                                   "DL02010005",
                                   "代理设置",
                                   nullptr};
const char *const kLoginProxy[] = {"DL03010001",
                                   "代理设置",
                                   "DL03010002",
                                   "不使用代理",
                                   "DL03010003",
                                   "使用http代理",
                                   "DL03010004",
                                   "使用浏览器代理",
                                   "DL03010005",
                                   "一键检测",
                                   nullptr};
const char *const kUpdate[]
    = {"GX01010001", "一键升级", "GX01010002", "取消", "GX01010003", "VesmorToravi链接", nullptr};
const char *const kMainMenu[] = {"CD01010001",
                                 "代理设置",
                                 "CD01010002",
                                 "不使用代理",
                                 "CD01010003",
                                 "使用http代理",
                                 "CD01010004",
                                 "使用浏览器代理",
                                 nullptr};
const char *const kTray[] = {"TP01010001",
                             "打开主面板",
                             "TP01010002",
                             "系统设置",
                             "TP01010003",
                             "切换账号",
                             "TP01010004",
                             "隐藏/显示悬浮条",
                             "TP01010005",
                             "退出",
                             nullptr};
const char *const kSettings[]
    = {"XT01010001", "网络", "XT01010002", "文件管理", "XT01010003", "常规", nullptr};
const char *const kSettingsNet[] = {"XT02010001",
                                    "不使用代理",
                                    "XT02010002",
                                    "使用http代理",
                                    "XT02010003",
                                    "使用浏览器代理",
                                    nullptr};
const char *const kSettingsFiles[]
    = {"XT03010001", "更改目录", "XT03010002", "打开个人文件夹", nullptr};
const char *const kSettingsGeneral[] = {"XT04010001", "取消自动登录", nullptr};
const char *const kAbout[] = {"GY01010001", "点击升级", nullptr};
const char *const kHomeTodo[] = {"SY01010001", "更多", nullptr};
const char *const kHomeNotice[] = {"SY02010001", "更多", nullptr};
const char *const kHomeGuide[] = {"SY03010001", "更多", nullptr};
const char *const kHomeRecommend[] = {"SY04010001", "更多", nullptr};
const char *const kWorkbench[]
    = {"GZ01010001", "常用网址",     "GZ01010002", "服务市场", "GZ01010003", "信息公告",
       "GZ01010004", "应用中心",     "GZ01010005", "商品管理", "GZ01010006", "交易管理",
       "GZ01010007", "Mirelo",       "GZ01010008", "消息中心", "GZ01010009", "主菜单",
       "GZ01010010", "服务中心",     "GZ01010011", "搜索",     "GZ01010012", "皮肤",
       "GZ01010013", "下载快捷入口", nullptr};
const char *const kFloatingBar[] = {"XF01010001",
                                    "Mirelo",
                                    "XF01010002",
                                    "消息中心",
                                    "XF01010003",
                                    "工作台",
                                    "XF01010004",
                                    "搜索",
                                    nullptr};
const char *const kSkins[]
    = {"PF01010001", "纯色皮肤", "PF01010002", "大促皮肤", "PF01010003", "确认", nullptr};
const char *const kAppCenter[] = {"YY01010001",
                                  "更多应用",
                                  "YY01010002",
                                  "订购",
                                  "YY01010003",
                                  "续订",
                                  "YY01010004",
                                  "立即使用",
                                  "YY01010005",
                                  "搜索",
                                  nullptr};

const ElementGroup kElementGroups[] = {
    {"登录-帐密登录", "DLZMDL", "帐密登录", "ZMDL", kLoginPassword},
    {"登录-手机登录", "DLSJDL", "手机登录", "SJDL", kLoginPhone},
    {"登录-代理设置", "DLDLSZ", "代理设置", "DLSZ", kLoginProxy},
    {"Toravi更新", "QXGX", "更新窗口", "GXCK", kUpdate},
    {"主菜单", "ZCD", "主菜单图标", "CDTB", kMainMenu},
    {"托盘菜单", "TPCD", "托盘图标右键", "TPYJ", kTray},
    {"系统设置", "XTSZ", "系统设置窗口", "XTSZCK", kSettings},
    {"系统-网络", "XTWLSZ", "网络", "WLSZ", kSettingsNet},
    {"系统-文件管理", "XTWJGL", "文件管理", "WJGL", kSettingsFiles},
    {"系统-常规", "XTCGSZ", "常规", "CGSZ", kSettingsGeneral},
    {"关于Toravi", "GYQX", "关于Toravi", "GYQX", kAbout},
    {"Toravi首页", "QXSY", "待办提醒", "DBTX", kHomeTodo},
    {"Toravi首页", "QXSY", "信息公告", "XXGG", kHomeNotice},
    {"Toravi首页", "QXSY", "信息公告", "SJYD", kHomeGuide},
    {"Toravi首页", "QXSY", "信息公告", "TJZX", kHomeRecommend},
    {"工作台", "GZT", "工作台窗口", "GZTCK", kWorkbench},
    {"悬浮条", "XFT", "悬浮条窗口", "XFTCK", kFloatingBar},
    {"皮肤设置", "PFSZ", "皮肤设置窗口", "PFSZCK", kSkins},
    {"应用中心", "YYZX", "应用中心窗口", "YYZXCK", kAppCenter},
};

const char *const kPageCodes[] = {"DLZMDL",
                                  "DLSJDL",
                                  "DLDLSZ",
                                  "GZT",
                                  "QXSY",
                                  "ZCD",
                                  "XTSZ",
                                  "XTWLSZ",
                                  "XTWJGL",
                                  "XTCGSZ",
                                  "GYQX",
                                  "CYWZ",
                                  "XFT",
                                  "TPCD",
                                  "QXGX",
                                  "YYZX"};

} // namespace

dataCollectionMap::dataCollectionMap()
{
    init();
}

void dataCollectionMap::init()
{
    QMap<QString, QStringList> elements;
    for (const ElementGroup &group : kElementGroups) {
        for (const char *const *entry = group.elements; *entry; entry += 2) {
            const QString code = QString::fromLatin1(entry[0]);
            elements.insert(code,
                            {QString::fromUtf8(group.pageName),
                             QString::fromLatin1(group.pageId),
                             QString::fromUtf8(group.modName),
                             QString::fromLatin1(group.modId),
                             QString::fromUtf8(entry[1]),
                             code});
        }
    }
    idBlkMap = elements;

    idBlkKeys << QStringLiteral("pageName") << QStringLiteral("pageid") << QStringLiteral("modName")
              << QStringLiteral("modid") << QStringLiteral("eleName") << QStringLiteral("eleid");

    QMap<QString, QStringList> pages;
    for (const char *code : kPageCodes)
        pages.insert(QString::fromLatin1(code), {QString::fromLatin1(code), QString(), QString()});
    pageMap = pages;

    pageKeys << QStringLiteral("pageName") << QStringLiteral("pageUrl")
             << QStringLiteral("expJson");
}

QStringList dataCollectionMap::getIdBlkMapValue(const QString &code) const
{
    return idBlkMap.value(code);
}
