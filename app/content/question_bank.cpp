#include "content/question_bank.h"

#include "content/question_level.h"
#include "core/lenient_json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bk {

namespace {
using BankJson = nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<BankJson>;

// The keys of an entry that are read; every other key is ignored.
enum EntryKey {
    kLevel,
    kDifficulty,
    kPrompt,
    kOptions,
    kCorrectIndex,
    kBibleRef,
    kKjvVerseText,
    kExplanation,
    kKeyCount
};

int entryKeyOf(const std::string &k) {
    switch (k.size()) {
    case 5:
        return k == "level" ? kLevel : -1;
    case 6:
        return k == "prompt" ? kPrompt : -1;
    case 7:
        return k == "options" ? kOptions : -1;
    case 8:
        return k == "bibleRef" ? kBibleRef : -1;
    case 10:
        return k == "difficulty" ? kDifficulty : -1;
    case 11:
        return k == "explanation" ? kExplanation : -1;
    case 12:
        return k == "correctIndex" ? kCorrectIndex : k == "kjvVerseText" ? kKjvVerseText : -1;
    default:
        return -1;
    }
}

// One value of an entry as far as the rules need it. Strings keep their text; lists and
// objects keep their compact dump where a text form is needed (the text keys and the options).
struct Value {
    enum Kind : uint8_t { Absent, Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
    Kind kind = Absent;
    bool boolean = false;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    double floating = 0;
    std::string text;

    bool missing() const { return kind == Absent || kind == Null; }
};

template <typename Int> QString decimal(Int v) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, res.ptr - buf);
}

// The text form of a value, as the decoder's dump gives it for everything but strings.
QString textOf(const Value &v) {
    switch (v.kind) {
    case Value::Boolean:
        return v.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Integer:
        return decimal(v.integer);
    case Value::Unsigned:
        return decimal(v.unsignedInteger);
    case Value::Float:
        return QString::fromStdString(textFormOf(BankJson(v.floating)));
    case Value::String:
    case Value::Array:
    case Value::Object:
        return QString::fromStdString(v.text);
    case Value::Absent:
    case Value::Null:
        break;
    }
    return QStringLiteral("null");
}

// Integer keys of an entry: integers as they are, fractions cut towards zero (saturating at
// the 64-bit range), strings parsed; none for anything else and when missing.
std::optional<int64_t> readEntryInteger(const Value &v) {
    switch (v.kind) {
    case Value::Integer:
        return v.integer;
    case Value::Unsigned:
        return v.unsignedInteger > uint64_t(std::numeric_limits<int64_t>::max())
                   ? std::numeric_limits<int64_t>::max()
                   : int64_t(v.unsignedInteger);
    case Value::Float: {
        const double d = std::trunc(v.floating);
        if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
        if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
        return int64_t(d);
    }
    case Value::String:
        return parseInteger(v.text);
    default:
        return std::nullopt;
    }
}

QString textField(const Value &v, const QString &fallback) {
    return v.missing() ? fallback : textOf(v);
}

[[noreturn]] void rethrowDecoderError(const nlohmann::detail::exception &ex) {
    if (auto *e = dynamic_cast<const BankJson::parse_error *>(&ex)) throw *e;
    if (auto *e = dynamic_cast<const BankJson::out_of_range *>(&ex)) throw *e;
    if (auto *e = dynamic_cast<const BankJson::type_error *>(&ex)) throw *e;
    if (auto *e = dynamic_cast<const BankJson::invalid_iterator *>(&ex)) throw *e;
    if (auto *e = dynamic_cast<const BankJson::other_error *>(&ex)) throw *e;
    throw std::runtime_error(ex.what());
}

// Builds the questions while the decoder walks the text, keeping no tree of the whole file:
// each entry's values are held until its closing brace, nested values only as their dump, and
// everything under elements that cannot be entries is merely counted through.
class BankReader final : public nlohmann::json_sax<BankJson> {
public:
    QList<Question> questions;
    bool topLevelIsArray = false;

    bool null() override {
        return scalar([](Value &v) { v.kind = Value::Null; }, [](DomBuilder &b) { b.null(); });
    }
    bool boolean(bool val) override {
        return scalar(
            [val](Value &v) {
                v.kind = Value::Boolean;
                v.boolean = val;
            },
            [val](DomBuilder &b) { b.boolean(val); });
    }
    bool number_integer(number_integer_t val) override {
        return scalar(
            [val](Value &v) {
                v.kind = Value::Integer;
                v.integer = val;
            },
            [val](DomBuilder &b) { b.number_integer(val); });
    }
    bool number_unsigned(number_unsigned_t val) override {
        return scalar(
            [val](Value &v) {
                v.kind = Value::Unsigned;
                v.unsignedInteger = val;
            },
            [val](DomBuilder &b) { b.number_unsigned(val); });
    }
    bool number_float(number_float_t val, const string_t &s) override {
        return scalar(
            [val](Value &v) {
                v.kind = Value::Float;
                v.floating = val;
            },
            [val, &s](DomBuilder &b) { b.number_float(val, s); });
    }
    bool string(string_t &val) override {
        // Swapping hands the decoder a buffer it clears and refills, so no string is allocated.
        return scalar(
            [&val](Value &v) {
                v.kind = Value::String;
                v.text.swap(val);
            },
            [&val](DomBuilder &b) { b.string(val); });
    }
    bool binary(binary_t &) override { return true; } // never produced by JSON text

    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_object() override { return close(false); }
    bool end_array() override { return close(true); }

    bool key(string_t &val) override {
        if (skipDepth_ > 0) return true;
        if (captureDepth_ > 0) return builder_->key(val);
        if (where_ == InEntry) {
            const int k = entryKeyOf(val);
            current_ = k < 0 ? nullptr : &fields_[k];
            currentKey_ = k;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &ex) override {
        rethrowDecoderError(ex);
    }

    // The prompts are set only once the whole list is read, one right after the other: the sort
    // by prompt that follows every load then finds them in one compact stretch of memory instead
    // of spread between the long verse texts, which matters once the bank outgrows the cache.
    void placePrompts() {
        qsizetype start = 0;
        for (qsizetype i = 0; i < questions.size(); ++i) {
            const qsizetype end = promptEnds_[size_t(i)];
            questions[i].prompt = QString(promptText_.constData() + start, end - start);
            start = end;
        }
    }

private:
    enum Where { AtTop, InList, InEntry, InOptions, Done };

    template <typename Store, typename Forward> bool scalar(Store store, Forward forward) {
        if (skipDepth_ > 0) return true;
        if (captureDepth_ > 0) {
            forward(*builder_);
            return true;
        }
        switch (where_) {
        case AtTop:
            where_ = Done;
            break;
        case InEntry:
            if (current_) store(*current_);
            break;
        case InOptions:
            store(nextOption());
            break;
        case InList:
        case Done:
            break;
        }
        return true;
    }

    bool open(bool array) {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return true;
        }
        if (captureDepth_ > 0) {
            ++captureDepth_;
            return array ? builder_->start_array(std::size_t(-1)) : builder_->start_object(std::size_t(-1));
        }
        switch (where_) {
        case AtTop:
            // Anything but a list is read to its end only to report bad JSON before "not a list".
            topLevelIsArray = array;
            where_ = array ? InList : Done;
            if (!array) skipDepth_ = 1;
            break;
        case InList:
            if (array)
                skipDepth_ = 1; // a list inside the list is no entry
            else
                beginEntry();
            break;
        case InEntry:
            if (!current_) {
                skipDepth_ = 1;
            } else if (array && currentKey_ == kOptions) {
                current_->kind = Value::Array;
                optionCount_ = 0;
                where_ = InOptions;
            } else if (currentKey_ == kOptions || currentKey_ == kCorrectIndex || currentKey_ == kLevel) {
                // Only the kind matters here: not a list of options, or an unreadable integer.
                current_->kind = array ? Value::Array : Value::Object;
                skipDepth_ = 1;
            } else {
                beginCapture(*current_, array);
            }
            break;
        case InOptions:
            beginCapture(nextOption(), array);
            break;
        case Done:
            break;
        }
        return true;
    }

    bool close(bool array) {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        if (captureDepth_ > 0) {
            const bool ok = array ? builder_->end_array() : builder_->end_object();
            if (--captureDepth_ == 0) endCapture();
            return ok;
        }
        if (where_ == InOptions) {
            where_ = InEntry;
        } else if (where_ == InEntry) {
            endEntry();
            where_ = InList;
        } else if (where_ == InList) {
            where_ = Done;
        }
        return true;
    }

    void beginCapture(Value &target, bool array) {
        target.kind = array ? Value::Array : Value::Object;
        captureTarget_ = &target;
        captured_ = BankJson();
        builder_.emplace(captured_);
        captureDepth_ = 1;
        if (array)
            builder_->start_array(std::size_t(-1));
        else
            builder_->start_object(std::size_t(-1));
    }

    void endCapture() {
        builder_.reset();
        captureTarget_->text = textFormOf(captured_);
        captured_ = BankJson();
        captureTarget_ = nullptr;
    }

    // Difficulty words come from a handful of values; equal words share one text.
    QString difficultyOf(const Value &v) {
        if (v.kind != Value::String) return textField(v, QStringLiteral("easy"));
        for (const auto &[word, text] : difficulties_)
            if (word == v.text) return text;
        QString text = textOf(v);
        if (difficulties_.size() < 8) difficulties_.emplace_back(v.text, text);
        return text;
    }

    Value &nextOption() {
        if (optionCount_ == options_.size()) options_.emplace_back();
        return options_[optionCount_++];
    }

    void beginEntry() {
        where_ = InEntry;
        for (Value &v : fields_)
            v.kind = Value::Absent;
        current_ = nullptr;
    }

    void endEntry() {
        const Value &promptValue = fields_[kPrompt];
        const QString prompt = promptValue.missing() ? QString() : textOf(promptValue).trimmed();
        if (prompt.isEmpty()) return;
        if (fields_[kOptions].kind != Value::Array || optionCount_ != 4) return;
        const int64_t correctIndex = readEntryInteger(fields_[kCorrectIndex]).value_or(0);
        if (correctIndex < 0 || correctIndex > 3) return;

        Question q;
        q.difficulty = difficultyOf(fields_[kDifficulty]);
        // A level that is missing, unreadable or off the ladder takes the difficulty's level.
        q.level = questionLevel(readEntryInteger(fields_[kLevel]),
                                fields_[kDifficulty].missing() ? QString() : q.difficulty);
        promptText_ += prompt; // placed by placePrompts()
        promptEnds_.push_back(promptText_.size());
        q.correctIndex = correctIndex;
        q.explanation = textField(fields_[kExplanation], QString());
        q.kjvVerseText = textField(fields_[kKjvVerseText], QString());
        q.bibleRef = textField(fields_[kBibleRef], QString());
        q.options.reserve(4);
        for (std::size_t i = 0; i < 4; ++i)
            q.options << textOf(options_[i]);
        questions.append(std::move(q));
    }

    Where where_ = AtTop;
    int skipDepth_ = 0;    // > 0 while inside a value that is read no further
    int captureDepth_ = 0; // > 0 while a nested value is built for its dump
    Value fields_[kKeyCount];
    Value *current_ = nullptr; // the field the next value of the entry goes to, if read
    int currentKey_ = -1;
    std::vector<Value> options_;
    std::size_t optionCount_ = 0;
    BankJson captured_;
    std::optional<DomBuilder> builder_;
    Value *captureTarget_ = nullptr;
    std::vector<std::pair<std::string, QString>> difficulties_;
    QString promptText_; // the accepted prompts, trimmed, back to back
    std::vector<qsizetype> promptEnds_;
};
} // namespace

QList<Question> QuestionBank::parse(QByteArrayView bytes) {
    BankReader reader;
    BankJson::sax_parse(bytes.begin(), bytes.end(), &reader);
    if (!reader.topLevelIsArray) throw std::runtime_error(kNotAListMessage);
    reader.placePrompts();
    return std::move(reader.questions);
}

QCoro::Task<QList<Question>> QuestionBank::loadAll(std::shared_ptr<const AssetSource> source) {
    const QByteArray bytes = source->load(kAssetKey);
    co_return parse(bytes);
}

} // namespace bk
