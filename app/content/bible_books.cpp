/*
 * Supplies the book names of the Bible as two fixed lists and selects one or both of them by a
 * testament word. Both lists keep the order written here, 39 names in the old and 27 in the new,
 * and booksForTestament builds its answer from them.
 */
#include "content/bible_books.h"

namespace bk {

const QStringList &oldTestamentBooks() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const QStringList books = {
        "Genesis",      "Exodus",       "Leviticus",    "Numbers",         "Deuteronomy", "Joshua",
        "Judges",       "Ruth",         "1 Samuel",     "2 Samuel",        "1 Kings",     "2 Kings",
        "1 Chronicles", "2 Chronicles", "Ezra",         "Nehemiah",        "Esther",      "Job",
        "Psalms",       "Proverbs",     "Ecclesiastes", "Song of Solomon", "Isaiah",      "Jeremiah",
        "Lamentations", "Ezekiel",      "Daniel",       "Hosea",           "Joel",        "Amos",
        "Obadiah",      "Jonah",        "Micah",        "Nahum",           "Habakkuk",    "Zephaniah",
        "Haggai",       "Zechariah",    "Malachi"};
    return books;
}

const QStringList &newTestamentBooks() {
    static const QStringList books = {"Matthew",
                                      "Mark",
                                      "Luke",
                                      "John",
                                      "Acts",
                                      "Romans",
                                      "1 Corinthians",
                                      "2 Corinthians",
                                      "Galatians",
                                      "Ephesians",
                                      "Philippians",
                                      "Colossians",
                                      "1 Thessalonians",
                                      "2 Thessalonians",
                                      "1 Timothy",
                                      "2 Timothy",
                                      "Titus",
                                      "Philemon",
                                      "Hebrews",
                                      "James",
                                      "1 Peter",
                                      "2 Peter",
                                      "1 John",
                                      "2 John",
                                      "3 John",
                                      "Jude",
                                      "Revelation"};
    return books;
}

QStringList booksForTestament(const QString &testament) {
    // The match is exact and case-sensitive: "old" gives 39 books, while "Old", an empty string or
    // any other word falls through to the full list of 66.
    if (testament == QLatin1String("old")) return oldTestamentBooks();
    if (testament == QLatin1String("new")) return newTestamentBooks();
    // The sum is a new list and leaves the two shared ones untouched. Old Testament books come
    // first, so Genesis is at index 0 and Matthew at index 39.
    return oldTestamentBooks() + newTestamentBooks();
}

} // namespace bk
