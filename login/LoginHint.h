#ifndef LOGINHINT_H
#define LOGINHINT_H

#include <QString>

// The codes of LogDataProc::msgHint, which the login window turns into pages and notices.
// The values are what the processor has always sent.
enum LoginHint {
    HintRefused = 0, // wrong password and other refusals: the password page with a notice
    HintNotice = 2, // a notice on the password page (for example already logged in)
    HintNetworkBusy = 3, // time-out or a busy server
    HintNeedCaptcha = 4, // with the captcha picture in the data
    HintCaptchaWrong = 5,
    HintSmsCodeWrong = 6,
    HintNeedSmsCode = 7,
    HintNotSettled = 8,
    HintNone = 9,
    HintQrPicture = 10, // with the QR picture
    HintQrScanned = 11,
    HintQrConfirmed = 12,
    HintQrExpired = 13,
    HintQrRefresh = 14,
    HintQrFailed = 15,
    HintCredentialsAccepted = 16,
    HintLoginComplete = 17,
    HintMessageBox = 18,
    HintLoginAgain = 19,
    HintUnsupportedUser = 20,
    HintLogging = 21,
    HintEnableLogin = 22,
    HintNetworkHiccup = 23,
    HintKeyring = 24, // a word about the desktop's keyring, before any login: a notice
};

// What the login says of the desktop's keyring, which keeps the remembered logins.
namespace LoginTexts {
inline QString keyringLocked()
{
    return QStringLiteral("钥匙环已锁定，记住的登录未能读取");
}
// The keyring answered, but without the login it was given to remember (made anew, or emptied).
inline QString keyringEmpty()
{
    return QStringLiteral("钥匙环中没有找到记住的登录，请输入密码登录");
}
inline QString noKeyring()
{
    return QStringLiteral("此桌面没有钥匙环，无法记住登录");
}
// The heading of such a word: no login was tried, so nothing failed.
inline QString keyringHeading()
{
    return QStringLiteral("提示");
}
} // namespace LoginTexts

#endif // LOGINHINT_H
