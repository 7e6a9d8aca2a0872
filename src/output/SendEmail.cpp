#include "output/SendEmail.h"

#include <optional>
#include <vector>

#include "core/MailAttachments.h"
#include "core/MailText.h"
#include "output/MailAnsiText.h"
#include "output/SimpleMapi.h"
#include "win/Application.h"
#include "win/Error.h"
#include "win/Form.h"
#include "win/MessageDialog.h"
#include "win/Shell.h"
#include "win/WideText.h"

namespace vps {

namespace {

// The attachment is not placed inside the body text: all bits set.
constexpr ULONG kNoPositionInBody = 0xFFFFFFFFu;

void showMailMessage(HWND owner, std::string text, win::DialogKind kind, const char* caption) {
    win::showMessageDialog(owner, {.text = std::move(text),
                                   .caption = caption,
                                   .kind = kind,
                                   .buttons = {{"OK", IDOK}},
                                   .defaultResult = IDOK,
                                   .cancelResult = IDOK});
}

bool fileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win::wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Logs off when the sending ends, however it ends.
class MapiSession {
public:
    explicit MapiSession(LHANDLE handle) : handle_(handle) {}
    MapiSession(const MapiSession&) = delete;
    MapiSession& operator=(const MapiSession&) = delete;
    ~MapiSession() { mapi::logoff(handle_, 0, 0, 0); }
    LHANDLE handle() const { return handle_; }

private:
    LHANDLE handle_;
};

// The recipient MAPIResolveName allocated, given back to the client once the mail is done.
class ResolvedRecipient {
public:
    ResolvedRecipient() = default;
    ResolvedRecipient(const ResolvedRecipient&) = delete;
    ResolvedRecipient& operator=(const ResolvedRecipient&) = delete;
    ~ResolvedRecipient() {
        if (record_) mapi::freeBuffer(record_);
    }
    lpMapiRecipDesc* receive() { return &record_; }
    lpMapiRecipDesc get() const { return record_; }
    // After a failed call: whatever the client left there is not the caller's to free.
    void disown() { record_ = nullptr; }

private:
    lpMapiRecipDesc record_ = nullptr;
};

HWND applicationWindow() {
    const win::Form* main = win::Application::mainForm();
    return main ? main->handle() : nullptr;
}

// The file is saved whatever became of the mail: the warning offers to show it, selected in its
// folder, ready to be dragged into any mail.
void warnOfferingThePicture(HWND owner, const std::string& text, const std::string& picture) {
    constexpr int kShowPicture = 100;
    const int answer = win::showMessageDialog(
        owner, {.text = text,
                .caption = "Warning",
                .kind = win::DialogKind::Warning,
                .buttons = {{"OK", IDOK}, {"Show the picture", kShowPicture}},
                .defaultResult = IDOK,
                .cancelResult = IDOK});
    if (answer != kShowPicture) return;
    try {
        win::showFileInFolder(owner, picture);
    } catch (const win::SystemError& error) {
        showMailMessage(owner, error.what(), win::DialogKind::Error, "Error");
    }
}

std::string unspellableAttachmentText(const std::string& path) {
    return "The picture is saved as \"" + path +
           "\", but the mail program cannot be given it: it reads file names only in this "
           "system's character set, which cannot spell this one, and the drive keeps no short "
           "name for the file.\r\nPlease attach the file to a message yourself.";
}

// A message for MAPISendMail or MAPISendMailW, in that call's characters. It owns every text the
// call reads; the record `build` returns points into them, so it is valid while this lives.
template <class Message, class FileDesc, class RecipDesc, class Text>
struct OutgoingMessage {
    Text subject;
    Text note;
    std::vector<Text> paths;
    std::vector<Text> names;
    RecipDesc* recipient = nullptr;
    std::vector<FileDesc> files;

    Message build() {
        files.clear();
        for (std::size_t i = 0; i < paths.size(); ++i) {
            files.push_back({.ulReserved = 0,
                             .flFlags = 0,
                             .nPosition = kNoPositionInBody,
                             .lpszPathName = paths[i].data(),
                             .lpszFileName = names[i].data(),
                             .lpFileType = nullptr});
        }
        return {.ulReserved = 0,
                .lpszSubject = subject.data(),
                .lpszNoteText = note.data(),
                .lpszMessageType = nullptr,
                .lpszDateReceived = nullptr,
                .lpszConversationID = nullptr,
                .flFlags = 0,
                .lpOriginator = nullptr,
                .nRecipCount = recipient ? 1u : 0u,
                .lpRecips = recipient,
                .nFileCount = static_cast<ULONG>(files.size()),
                .lpFiles = files.empty() ? nullptr : files.data()};
    }
};

using AnsiMessage = OutgoingMessage<MapiMessage, MapiFileDesc, MapiRecipDesc, std::string>;
using WideMessage =
    OutgoingMessage<mapi::MessageW, mapi::FileDescW, mapi::RecipDescW, std::wstring>;

// The recipient for MAPISendMailW. It was resolved by the ANSI MAPIResolveName, the only one
// there is, so its texts are in the code page.
struct WideRecipient {
    explicit WideRecipient(const MapiRecipDesc& resolved)
        : name(win::wide(mail::fromAnsi(resolved.lpszName))),
          address(win::wide(mail::fromAnsi(resolved.lpszAddress))),
          record{.ulReserved = 0,
                 .ulRecipClass = resolved.ulRecipClass,
                 .lpszName = resolved.lpszName ? name.data() : nullptr,
                 .lpszAddress = resolved.lpszAddress ? address.data() : nullptr,
                 .ulEIDSize = resolved.ulEIDSize,
                 .lpEntryID = resolved.lpEntryID} {}
    WideRecipient(const WideRecipient&) = delete;
    WideRecipient& operator=(const WideRecipient&) = delete;

    std::wstring name;
    std::wstring address;
    mapi::RecipDescW record;
};

}  // namespace

void ReportMapiError(HWND owner, const std::string& context, std::uint32_t code) {
    showMailMessage(owner, mapiErrorReport(context, code), win::DialogKind::Warning, "Warning");
}

void SendMapiMail(HWND owner, const std::string& profileName, const std::string& password,
                  const std::string& recipientName, const std::string& subject,
                  const std::string& body, const std::string& attachmentList) {
    // Checked in list order: a missing file among the first ten is reported before an eleventh
    // entry is noticed.
    MailAttachmentList attachments = splitAttachmentList(attachmentList);
    for (const MailAttachment& attachment : attachments.entries) {
        if (!fileExists(attachment.path)) {
            showMailMessage(owner, attachmentNotFoundText(attachment.path), win::DialogKind::Error,
                            "Error");
            return;
        }
    }
    if (attachments.tooMany) {
        showMailMessage(owner, std::string(kTooManyAttachmentsText), win::DialogKind::Error,
                        "Error");
        return;
    }

    // Simple MAPI's logon and name resolution exist in ANSI only, and take writable strings:
    // copies in the code page, so the caller's stay untouched.
    std::string profile = mail::ansiText(profileName);
    std::string secret = mail::ansiText(password);
    LHANDLE handle = 0;
    if (const ULONG result =
            mapi::logon(0, profile.data(), secret.data(), MAPI_NEW_SESSION, 0, &handle)) {
        if (!mapi::clientInstalled() && !attachments.entries.empty()) {
            warnOfferingThePicture(owner, mapiErrorReport(logonContext(profileName), result),
                                   attachments.entries.front().path);
        } else {
            ReportMapiError(owner, logonContext(profileName), result);
        }
        return;
    }
    const MapiSession session(handle);

    // An ANSI client is handed each file by a path it can read, its short one if need be, and
    // never one spelled with stand-in characters, which would name another file or none.
    const bool wideClient = mapi::wideSendMailAvailable();
    std::vector<mail::AnsiAttachment> ansiAttachments;
    if (!wideClient) {
        for (const MailAttachment& attachment : attachments.entries) {
            const auto ansi = mail::ansiAttachment(attachment.path, attachment.fileName);
            if (!ansi) {
                warnOfferingThePicture(owner, unspellableAttachmentText(attachment.path),
                                       attachment.path);
                return;
            }
            ansiAttachments.push_back(*ansi);
        }
    }

    std::string recipient = mail::ansiText(recipientName);
    ResolvedRecipient resolvedRecord;
    if (mapi::resolveName(session.handle(), 0, recipient.data(), MAPI_LOGON_UI, 0,
                          resolvedRecord.receive()) != SUCCESS_SUCCESS) {
        resolvedRecord.disown();
    }
    // A client that claims success without a record gets no recipient rather than a null one.
    const lpMapiRecipDesc resolved = resolvedRecord.get();
    const bool hasRecipient = resolved != nullptr;
    // Without a recipient the mail client's own window lets the user complete the message.
    const FLAGS sendFlags = hasRecipient ? MAPI_LOGON_UI : MAPI_LOGON_UI | MAPI_DIALOG;

    ULONG result = SUCCESS_SUCCESS;
    // With MAPI_DIALOG the call returns only once the user has sent or cancelled the message.
    if (wideClient) {
        WideMessage wide{.subject = win::wide(subject), .note = win::wide(body)};
        for (const MailAttachment& attachment : attachments.entries) {
            wide.paths.push_back(win::wide(attachment.path));
            wide.names.push_back(win::wide(attachment.fileName));
        }
        std::optional<WideRecipient> to;
        if (hasRecipient) wide.recipient = &to.emplace(*resolved).record;
        mapi::MessageW message = wide.build();
        result = mapi::sendMailW(session.handle(), reinterpret_cast<ULONG_PTR>(owner), &message,
                                 sendFlags, 0);
    } else {
        AnsiMessage ansi{.subject = mail::ansiText(subject), .note = mail::ansiText(body)};
        for (mail::AnsiAttachment& attachment : ansiAttachments) {
            ansi.paths.push_back(std::move(attachment.path));
            ansi.names.push_back(std::move(attachment.fileName));
        }
        if (hasRecipient) ansi.recipient = resolved;
        MapiMessage message = ansi.build();
        result = mapi::sendMail(session.handle(), reinterpret_cast<ULONG_PTR>(owner), &message,
                                sendFlags, 0);
    }
    if (result) ReportMapiError(owner, std::string(kSendingContext), result);
}

void SendMapiMail(const std::string& profileName, const std::string& password,
                  const std::string& recipientName, const std::string& subject,
                  const std::string& body, const std::string& attachmentList) {
    SendMapiMail(applicationWindow(), profileName, password, recipientName, subject, body,
                 attachmentList);
}

}  // namespace vps
