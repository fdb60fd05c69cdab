// The remote-control server's reading of outside input on arbitrary bytes: the request stream
// of a connection (in pieces of any size), each request's route and intent name, the state
// rendered from any JSON, and the stored remote settings. Nothing may crash, the stream must
// read the same however it is cut, every answer must be a status the API documents, and stored
// settings that read must survive a save and a reload unchanged.
#include "remote/remote_api.h"
#include "remote/request_framing.h"
#include "remote/state_render.h"
#include "settings_model/app_settings.h"
#include "settings_model/remote_settings.h"

#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
class Show : public bk::ShowDoor {
public:
    bk::Json json;
    bk::Json state() const override { return json; }
    bk::Refusal perform(bk::HostIntent intent) override { return bk::Refusal(int(intent) % 3); }
    bk::Refusal perform(bk::RemoteStep) override { return bk::Refusal::None; }
};

bool documented(int status) {
    for (int s : {200, 401, 403, 404, 405, 409, 413, 426, 429})
        if (s == status) return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    // The stream whole and in pieces of a size taken from the first byte.
    bk::RequestFraming whole;
    const bk::RequestFraming::Step all = whole.feed(bytes);
    bk::RequestFraming cut;
    const qsizetype piece = size ? 1 + data[0] % 64 : 1;
    int refusal = 0;
    qsizetype heads = 0;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        const auto step = cut.feed(bytes.sliced(at, std::min(piece, bytes.size() - at)));
        refusal = step.refusal;
        heads += step.heads.size();
    }
    if (refusal != all.refusal || heads != all.heads.size()) std::abort();

    static Show show;
    static bk::RemoteApi api(show, *bk::realClock());
    static const bool configured = [] {
        api.configure("token", bk::HostAllowList({"localhost"}));
        return true;
    }();
    (void)configured;
    for (const bk::RequestHead &head : all.heads) {
        const QUrl url(QString::fromLatin1(head.target));
        const bk::ApiRequest request{head.method,
                                     url.path(),
                                     QUrlQuery(url).queryItemValue(QStringLiteral("token")).toUtf8(),
                                     head.header("authorization"),
                                     head.header("host"),
                                     head.contentLength,
                                     QStringLiteral("fuzz")};
        if (!documented(api.handle(request).status)) std::abort();
    }

    // Any JSON as the state.
    show.json = bk::Json::parse(text, nullptr, false);
    (void)bk::stateMessage(show.json);
    QXmlStreamReader xml(bk::stateXml(show.json));
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError()) std::abort();

    try {
        const auto settings = bk::RemoteSettings::fromJson(text);
        if (!(bk::RemoteSettings::fromJson(settings.toJson()) == settings)) std::abort();
    } catch (const bk::SettingsReadError &) {
    }
    return 0;
}
