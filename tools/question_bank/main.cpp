// question_bank_check <questions_kjv.json> <kjv.tsv>
// Checks the question asset against the King James text (tools/kjv/extract_kjv.sh makes it).
// Prints one line per problem, then a report of the bank. Exit code 0 when every rule holds,
// 1 when any does not, 2 when the files cannot be read.

#include "bank_check.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {
std::string readFile(const char *path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot open ") + path);
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) throw std::runtime_error(std::string("cannot read ") + path);
    return s.str();
}
} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: question_bank_check <questions_kjv.json> <kjv.tsv>\n";
        return 2;
    }
    std::string bank;
    bk::qbank::KjvText kjv;
    try {
        bank = readFile(argv[1]);
        kjv = bk::qbank::KjvText::parseTsv(readFile(argv[2]));
    } catch (const std::exception &e) {
        std::cerr << "question_bank_check: " << e.what() << '\n';
        return 2;
    }

    const bk::qbank::Limits limits;
    const bk::qbank::CheckResult result = bk::qbank::checkBank(bank, kjv, limits);
    for (const bk::qbank::Problem &p : result.problems)
        std::cout << bk::qbank::formatProblem(p) << '\n';
    if (!result.problems.empty()) std::cout << '\n';
    std::cout << "Question bank " << argv[1] << " (entries counted from 0)\n"
              << bk::qbank::formatReport(result.report, limits);
    if (result.problems.empty()) {
        std::cout << "All rules hold.\n";
        return 0;
    }
    std::cout << result.problems.size() << (result.problems.size() == 1 ? " problem" : " problems")
              << " found.\n";
    return 1;
}
