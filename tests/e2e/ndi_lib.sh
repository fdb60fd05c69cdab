# Helpers of the NDI end-to-end tests: the test runtime's report files and frame pictures.
# Expects BK_FAKE_NDI_OUT (the folder the test runtime writes to).

# report_value <source name> <key>: a value of the source's report ("" while there is none).
report_value() {
  local file="$BK_FAKE_NDI_OUT/$1.txt"
  [ -f "$file" ] || { echo ""; return 0; }
  awk -v k="$2" '$1 == k { print $2 }' "$file"
}

# wait_report <source name> <key> <test: -ge 10 | = 800> [seconds]: waits until the report says so.
wait_report() {
  local name=$1 key=$2 op=$3 want=$4 limit=${5:-20} value
  for _ in $(seq $((limit * 10))); do
    value=$(report_value "$name" "$key")
    if [ -n "$value" ] && [ "$value" "$op" "$want" ]; then return 0; fi
    sleep 0.1
  done
  fail "$name: $key is '$(report_value "$name" "$key")', expected $op $want within ${limit}s"
}

# fresh_frame <source name> <copy.png>: waits for the next picture of the source and copies it.
fresh_frame() {
  local name=$1 copy=$2 png="$BK_FAKE_NDI_OUT/$1.png" before
  before=$(report_value "$name" frames)
  wait_report "$name" frames -gt "${before:-0}" 10
  wait_report "$name" frames -gt "$(report_value "$name" frames)" 10
  cp "$png" "$copy"
}

# rgba <file.png> <x> <y>: "r g b a" of one pixel, 0..255 each.
rgba() {
  convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r+0.5)] %[fx:int(255*u.p{$2,$3}.g+0.5)] %[fx:int(255*u.p{$2,$3}.b+0.5)] %[fx:int(255*u.p{$2,$3}.a+0.5)]" info:
}

# near <value> <target> <tolerance>
near() { [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le "$3" ]; }

# frame_size <file.png>: "width height"
frame_size() { identify -format "%w %h" "$1"; }

# expect_clean_records <source name>: every record the runtime was given passed its checks.
expect_clean_records() {
  [ "$(report_value "$1" violations)" = 0 ] || fail "$1: $(report_value "$1" first_violation)"
  [ "$(report_value "$1" frame_rate)" = 60/1 ] || fail "$1: frame rate $(report_value "$1" frame_rate)"
}
