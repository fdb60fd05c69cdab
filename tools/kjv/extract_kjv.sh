#!/bin/bash
# Rebuilds the complete King James text (public domain) as a TSV file from Debian's SWORD
# module engKJV2006eb (eBible.org KJV 1769).
# Needs: sword-text-kjv and libsword-utils (mod2imp), bash and perl (perl-base).
# Usage: tools/kjv/extract_kjv.sh OUT.tsv
# Output (UTF-8, LF, tab-separated): header "book chapter verse text", then one verse a line
# with the canonical book name, chapter, verse and plain text: no Strong's numbers, markup,
# notes, headings or pilcrows; ASCII apostrophe '; the divine name in capitals (LORD, GOD).
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 OUT.tsv" >&2
  exit 2
fi
OUT=$1
command -v mod2imp >/dev/null || { echo "$0: mod2imp not found (install libsword-utils and sword-text-kjv)" >&2; exit 1; }
mkdir -p "$(dirname "$OUT")"
BOOKS='Genesis|Exodus|Leviticus|Numbers|Deuteronomy|Joshua|Judges|Ruth|1 Samuel|2 Samuel|1 Kings|2 Kings|1 Chronicles|2 Chronicles|Ezra|Nehemiah|Esther|Job|Psalms|Proverbs|Ecclesiastes|Song of Solomon|Isaiah|Jeremiah|Lamentations|Ezekiel|Daniel|Hosea|Joel|Amos|Obadiah|Jonah|Micah|Nahum|Habakkuk|Zephaniah|Haggai|Zechariah|Malachi|Matthew|Mark|Luke|John|Acts|Romans|1 Corinthians|2 Corinthians|Galatians|Ephesians|Philippians|Colossians|1 Thessalonians|2 Thessalonians|1 Timothy|2 Timothy|Titus|Philemon|Hebrews|James|1 Peter|2 Peter|1 John|2 John|3 John|Jude|Revelation'
export BOOKS

# Written next to the target and renamed at the end, so a failed run leaves no partial file.
TMP="$OUT.tmp.$$"
trap 'rm -f "$TMP"' EXIT

# mod2imp prints "$$$Book C:V" and then the verse's OSIS markup; chapter and book
# introductions (verse 0 or chapter 0) are dropped.
mod2imp engKJV2006eb | perl -e '
  my @B = split /\|/, $ENV{BOOKS}; my (%idx, $key, $buf);
  print "book\tchapter\tverse\ttext\n";
  sub flush {
    return unless $key; my ($b, $c, $v) = @$key; my $t = $buf;
    $t =~ s/<note\b.*?<\/note>//gs;            # footnotes / marginal notes
    $t =~ s/<title\b.*?<\/title>//gs;          # book titles, Psalm superscriptions, Ps 119 ALEPH...
    $t =~ s/\\\+?nd\*?\s*//g;                  # stray USFM \nd markers left by the converter
    $t =~ s{<divineName>(.*?)</divineName>}{ my $x = $1; $x =~ s/<[^>]*>//g;   # small caps -> LORD, GOD, JAH
      $x =~ /^(.*?)((?:\xE2\x80\x99s)?)$/s; uc($1) . $2 }gse;                # but LORD’s
    $t =~ s/<[^>]*>//g; $t =~ s/\s+/ /g; $t =~ s/^ //; $t =~ s/ $//;
    $t =~ s/\xC2\xB6 ?//g;                     # pilcrow
    $t =~ s/\xE2\x80\x99/\x27/g;               # right single quote -> ASCII apostrophe
    print "$b\t$c\t$v\t$t\n";
  }
  while (<>) {
    if (/^\$\$\$(.+) (\d+):(\d+)\s*$/) {
      flush(); $buf = ""; $key = undef; next if $2 == 0 || $3 == 0;
      unless (exists $idx{$1}) { my $n = keys %idx; $idx{$1} = $n; }
      my $name = $B[$idx{$1}] // die "too many books: $1\n";
      $key = [$name, $2, $3];
    } elsif (/^\$\$\$/) { flush(); $key = undef; $buf = ""; }
    else { $buf .= $_; }
  }
  flush(); die "expected 66 books, found " . scalar(keys %idx) . "\n" unless keys %idx == 66;
' > "$TMP"

# A complete text has 31,102 verses.
verses=$(($(wc -l < "$TMP") - 1))
if [ "$verses" -ne 31102 ]; then
  echo "$0: expected 31102 verses, got $verses" >&2
  exit 1
fi
mv "$TMP" "$OUT"
trap - EXIT
