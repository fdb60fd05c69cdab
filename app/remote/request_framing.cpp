/*
 * Cuts one connection's byte stream into request heads and bodies, however the bytes are split
 * between calls. `feed()` gathers a head in `_head` until its blank line, has `takeHead()` parse
 * it, then skips the announced body and starts on the next head. An upgrade or a refusal ends the
 * parsing for good, so one object serves one connection and needs its bytes in order.
 */
#include "remote/request_framing.h"

#include <QByteArrayList>

namespace bk {

namespace {
// Bytes above 126 are refused whether `char` is signed or not: as negative values they fail the
// first test, as large ones the second.
bool isToken(QByteArrayView text) {
    if (text.isEmpty()) return false;
    for (char c : text)
        if (c <= ' ' || c >= 127 || QByteArrayView("()<>@,;:\\\"/[]?={}").contains(c)) return false;
    return true;
}

// Fifteen digits at most keep `n` below 10^15, so the multiplication cannot overflow. A sign or a
// space gives none.
std::optional<qint64> decimal(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 15) return std::nullopt;
    qint64 n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}
} // namespace

QByteArray RequestHead::header(QByteArrayView name) const {
    for (const auto &[key, value] : headers)
        if (key == name) return value;
    return {};
}

bool RequestHead::isWebSocketUpgrade() const {
    return header("upgrade").toLower().contains("websocket");
}

RequestFraming::RequestFraming(qsizetype maxHead, qsizetype maxBody) : _maxHead(maxHead), _maxBody(maxBody) {}

// On a refusal `head` keeps what was read so far: a bad request line leaves it empty, a bad header
// line still leaves method and target for the log.
int RequestFraming::takeHead(QByteArrayView text, RequestHead &head) const {
    QByteArrayList lines = text.toByteArray().split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r')) line.chop(1);
    const QByteArrayList request = lines.value(0).split(' ');
    if (request.size() != 3 || !isToken(request[0]) || request[1].isEmpty() ||
        !request[2].startsWith("HTTP/1."))
        return 400;
    head.method = request[0];
    head.target = request[1];
    std::optional<qint64> length;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (line.isEmpty()) continue;
        const qsizetype colon = line.indexOf(':');
        // A space before the colon, as in "Host : x", is refused too, because the name is then no
        // token.
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon))) return 400;
        QByteArray name = line.left(colon).toLower();
        QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding") return 411; // bodies must announce their length
        if (name == "content-length") {
            const auto n = decimal(value);
            // Repeated lengths pass only if they agree: 5 and 5 is accepted, 5 and 6 is a 400, as
            // the end of the body would be unclear.
            if (!n || (length && *length != *n)) return 400;
            length = n;
        }
        head.headers.emplaceBack(std::move(name), std::move(value));
    }
    head.contentLength = length.value_or(0);
    return head.contentLength > _maxBody ? 413 : 0;
}

RequestFraming::Step RequestFraming::feed(QByteArrayView bytes) {
    Step step;
    while (!bytes.isEmpty() && _state != State::Upgraded && _state != State::Refused) {
        if (_state == State::Body) {
            // Body bytes are counted, not kept; whatever follows them in the same call is read as
            // the next head.
            const qint64 n = std::min<qint64>(_bodyLeft, bytes.size());
            _bodyLeft -= n;
            bytes = bytes.sliced(n);
            if (_bodyLeft == 0) _state = State::Head;
            continue;
        }
        // Blank lines between requests are allowed before a request line.
        if (_head.isEmpty() && (bytes.front() == '\r' || bytes.front() == '\n')) {
            bytes = bytes.sliced(1);
            continue;
        }
        const qsizetype before = _head.size();
        // Buffers at most the limit plus 4 bytes, just enough for a head of full size and its
        // "\r\n\r\n", so a client cannot make `_head` grow further.
        _head.append(bytes.first(std::min<qsizetype>(bytes.size(), _maxHead + 4 - before)));
        qsizetype end = _head.indexOf("\r\n\r\n");
        qsizetype endLength = 4;
        // Lines may end in a bare "\n" as well; whichever blank line comes first ends the head.
        if (const qsizetype lf = _head.indexOf("\n\n"); lf >= 0 && (end < 0 || lf < end)) {
            end = lf;
            endLength = 2;
        }
        if (end < 0) {
            if (_head.size() > _maxHead) {
                _state = State::Refused;
                _refusal = 431;
            }
            bytes = bytes.sliced(_head.size() - before);
            continue;
        }
        if (end > _maxHead) {
            _state = State::Refused;
            _refusal = 431;
            break;
        }
        // `end` counts from the start of `_head`, of which `before` bytes came in earlier calls.
        // With 10 bytes held and the blank line at 18, 18 + 4 - 10 = 12 of the new bytes are used
        // up.
        bytes = bytes.sliced(end + endLength - before);
        RequestHead head;
        const int refusal = takeHead(QByteArrayView(_head).first(end), head);
        _head.clear();
        if (refusal) {
            _state = State::Refused;
            _refusal = refusal;
            step.refused = std::move(head);
            break;
        }
        _bodyLeft = head.contentLength;
        _state = head.isWebSocketUpgrade() ? State::Upgraded : _bodyLeft > 0 ? State::Body : State::Head;
        step.heads << std::move(head);
    }
    step.refusal = _refusal;
    return step;
}

} // namespace bk
