#!/usr/bin/env bash
# Makes the client's own sounds into the game centre's shared folder: the music loop and the five effects
# (sox) and every spoken call of both voice sets in female and male voices (espeak-ng).
#
#   resources/make-sounds.sh COMMON_DIR   writes COMMON_DIR/{music,mj,tovrak,pemo}/
#   resources/make-sounds.sh --list       prints the files it would write, relative to COMMON_DIR
#
# The standard set (mj/, dialect "00") speaks Mandarin and files characters under suit digit 8 and dots
# under 4; the regional set (tovrak/, dialect "27") speaks Cantonese and files them as the tile code does
# (characters 4, dots 8). pemo/, the folder the client starts with, holds both sets.
set -euo pipefail

rate=22050

# "variant sex voice-sex espeak-variant pitch" for every voice the seats can be given.
standard_voices=("10 0 2 f1 55" "20 0 2 f2 65" "30 0 2 f3 45" "10 1 3 m1 45" "30 1 3 m3 55")
regional_voices=("10 0 2 f1 55" "20 0 2 f2 65" "30 0 2 f3 45" "40 0 2 f4 75"
                 "10 1 3 m1 45" "20 1 3 m2 55" "30 1 3 m3 35" "40 1 3 m4 65")

ranks_zh=(一 二 三 四 五 六 七 八 九)

# Prints "clip<TAB>text" for every clip of a voice set: the discards of every tile, the short claim calls
# (with the two added-gang calls), the long ones and the voice phrases.
clips() {  # set: standard | regional
    local set=$1 r
    local -a honours phrases
    local characters dots bamboo
    if [ "$set" = standard ]; then
        honours=(东 南 西 北 红中 发财 白板)
        characters=万 dots=筒 bamboo=条
        phrases=(你好 快点吧 等一下 打得好 不好意思 再见)
        printf '%s\t%s\n' 01.wav 吃 02.wav 碰 03.wav 杠 09.wav 胡 04.wav 红中杠 05.wav 百搭杠 \
            100000001.wav 我吃 100000002.wav 碰了 100000003.wav 开杠 00004000.wav 我胡了
        for r in 1 2 3 4 5 6 7 8 9; do
            printf '8%s.wav\t%s%s\n' "$r" "${ranks_zh[r - 1]}" "$characters"
            printf '4%s.wav\t%s%s\n' "$r" "${ranks_zh[r - 1]}" "$dots"
        done
    else
        honours=(東 南 西 北 紅中 發財 白板)
        characters=萬 dots=筒 bamboo=索
        phrases=(你好 快啲啦 等一陣 打得好 唔好意思 再見)
        printf '%s\t%s\n' 01.wav 上 02.wav 碰 03.wav 槓 09.wav 食糊 04.wav 紅中槓 05.wav 百搭槓 \
            100000001.wav 我上 100000002.wav 碰呀 100000003.wav 開槓 00004000.wav 食糊喇
        for r in 1 2 3 4 5 6 7 8 9; do
            printf '4%s.wav\t%s%s\n' "$r" "${ranks_zh[r - 1]}" "$characters"
            printf '8%s.wav\t%s%s\n' "$r" "${ranks_zh[r - 1]}" "$dots"
        done
    fi
    for r in 1 2 3 4 5 6 7 8 9; do printf '2%s.wav\t%s%s\n' "$r" "${ranks_zh[r - 1]}" "$bamboo"; done
    for r in 1 2 3 4 5 6 7; do printf '1%s.wav\t%s\n' "$r" "${honours[r - 1]}"; done
    # The voice phrases of the phrase window's second list (section "Phrase2" of resources/chat.ini).
    for r in 1 2 3 4 5 6; do printf 'a%s.wav\t%s\n' "$r" "${phrases[r - 1]}"; done
}

# Prints "folder/file<TAB>espeak-voice<TAB>pitch<TAB>text" for every spoken call.
calls() {
    local set folder dialect language v variant sex voicesex espeak pitch clip text
    local -a voices
    for set in standard regional; do
        if [ "$set" = standard ]; then
            folder=mj dialect=00 language=cmn-latn-pinyin voices=("${standard_voices[@]}")
        else
            folder=tovrak dialect=27 language=yue voices=("${regional_voices[@]}")
        fi
        for v in "${voices[@]}"; do
            read -r variant sex voicesex espeak pitch <<<"$v"
            while IFS=$'\t' read -r clip text; do
                printf '%s/v%s%s%s%s%s\t%s+%s\t%s\t%s\n' "$folder" "$dialect" "$variant" "$sex" "$voicesex" \
                    "$clip" "$language" "$espeak" "$pitch" "$text"
            done < <(clips "$set")
        done
    done
}

effects=(majiang dapai qupai xipai zhise tishi)

if [ "${1:-}" = --list ]; then
    for e in "${effects[@]}"; do echo "music/$e.wav"; done
    calls | cut -f1
    calls | cut -f1 | sed -e 's|^mj/|pemo/|' -e 's|^tovrak/|pemo/|'
    exit 0
fi
[ $# -eq 1 ] || { echo "usage: $0 COMMON_DIR | --list" >&2; exit 2; }

out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out/music" "$out/mj" "$out/tovrak" "$out/pemo"
mkdir -p "$out/music" "$out/mj" "$out/tovrak" "$out/pemo"

mono="-r $rate -c 1 -b 16"
# Sounds are synthesised at 48 kHz (pluck takes nothing below 44.1 kHz), passed on at that rate in sox's own
# pipe format (-p, 32-bit samples), and brought to the files' rate once, at the end: with 6 dB of room first,
# since the resampler's ringing would carry a full-scale click past the range ("rate clipped"), and the
# level set after it.
synth="-r 48000 -c 1 -n"
resample="gain -6 rate $rate"

# --- Music: a pentatonic tune over a bass line, 9.6 s, that loops without a seam. --------------------
melody=(E4 G4 A4 G4 E4 D4 C4 D4 E4 G4 C5 A4 G4 E4 D4 E4
        G4 A4 C5 D5 C5 A4 G4 A4 E4 D4 C4 D4 E4 D4 C4 C4)
bass=(C3 A2 F2 G2 C3 A2 G2 C3)
notes=()
for n in "${melody[@]}"; do notes+=("|sox $synth -p synth 0.3 pluck $n fade 0 0.3 0.12 gain -4"); done
sox "${notes[@]}" "$work/melody.wav"
notes=()
for n in "${bass[@]}"; do notes+=("|sox $synth -p synth 1.2 pluck $n fade 0 1.2 0.5 gain -8"); done
sox "${notes[@]}" "$work/bass.wav"
sox -m "$work/melody.wav" "$work/bass.wav" "$work/once.wav"
# The reverb runs over two rounds and keeps the second, so the tail of the end sounds into the start.
sox "$work/once.wav" "$work/once.wav" $mono "$out/music/majiang.wav" lowpass 3500 reverb 30 trim 9.6 \
    $resample norm -6

# --- Effects ------------------------------------------------------------------------------------------
# A tile laid on the table: a hard click with a short wooden body.
sox $synth $mono "$out/music/dapai.wav" synth 0.12 pluck 1800 synth 0.12 brownnoise mix fade 0 0.12 0.1 \
    $resample norm -3
# A tile taken from the wall: softer and shorter.
sox $synth $mono "$out/music/qupai.wav" synth 0.07 pluck 2400 synth 0.07 pinknoise mix fade 0 0.07 0.06 \
    $resample norm -9
# The wall being built: tiles rattling for a second and a half.
sox $synth $mono "$out/music/xipai.wav" synth 1.5 brownnoise synth 1.5 sine amod 14 \
    highpass 600 fade 0.15 1.5 0.4 $resample norm -6
# The dice: a few bounces, each quieter and closer than the last.
bounces=()
gaps=(0.16 0.135 0.11 0.085 0.06)
for i in 0 1 2 3 4; do
    gap=${gaps[i]}
    bounces+=("|sox $synth -p synth 0.05 pluck 2600 synth 0.05 whitenoise mix fade 0 0.05 0.04 pad 0 $gap gain -$((i * 3))")
done
sox "${bounces[@]}" $mono "$out/music/zhise.wav" $resample norm -4
# The alert of the last seconds: two short beeps.
sox $synth $mono "$out/music/tishi.wav" synth 0.12 sine 880 fade 0.005 0.12 0.03 pad 0 0.08 repeat 1 \
    $resample norm -6

# --- Spoken calls: one espeak-ng run per file, as many at once as there are cores. --------------------
calls | while IFS=$'\t' read -r file voice pitch text; do
    printf '%s\0' -v "$voice" -p "$pitch" -w "$out/$file" "$text"
done | xargs -0 -n 7 -P "$(nproc)" espeak-ng

cp -l "$out"/mj/*.wav "$out"/tovrak/*.wav "$out/pemo/"
