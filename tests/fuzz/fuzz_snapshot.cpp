// What an output window reads from the sync folder, on arbitrary bytes: the envelope decoder,
// the snapshot decoder on any JSON value, and the lenient integer reader. Nothing may fail.
#include "core/show_state.h"
#include "core/sync_bus.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (const auto payload = bk::SyncBus::decodeEnvelope(bytes)) (void)bk::ShowState::decode(*payload);
    const auto any = bk::Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (!any.is_discarded()) {
        const auto snapshot = bk::ShowState::decode(any);
        for (const auto i : snapshot.disabledOptions)
            if (i < 0 || i > 3) std::abort();
    }
    (void)bk::parseInteger(bytes);
    (void)bk::parseInteger(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return 0;
}
