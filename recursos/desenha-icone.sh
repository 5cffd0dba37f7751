#!/usr/bin/env bash
# Draws the programs' icon, recursos/Orvana.ico, from this script alone: a blue rounded square with
# a white ring and an orange dot, drawn anew at every size (not scaled down from the largest, which
# blurs the small ones). The .ico is kept in the repository, so the build needs no ImageMagick;
# run this again after changing the drawing and commit both.
#   bash recursos/desenha-icone.sh
set -euo pipefail
pasta=$(cd "$(dirname "$0")" && pwd)
temporaria=$(mktemp -d)
trap 'rm -rf "$temporaria"' EXIT

# Windows picks the nearest of these for each place and DPI: 16 to 48 for lists and the tray at
# 100 to 300 %, 64 and 256 for Explorer's large views (256 is stored compressed as PNG).
tamanhos=(16 20 24 32 40 48 64 256)

desenha() {
    local t=$1
    # awk does the arithmetic: the drawing is given in fractions of the side.
    read -r margem raio centro anel traco px py pr < <(awk -v t="$t" 'BEGIN {
        printf "%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n",
            t * 0.03, t * 0.20, t / 2, t * 0.27, (t < 24 ? t * 0.15 : t * 0.12), t * 0.72, t * 0.29, t * 0.11 }')
    local fim
    fim=$(awk -v t="$t" -v m="$margem" 'BEGIN { printf "%.2f", t - 1 - m }')
    convert -size "${t}x${t}" xc:none \
        -fill '#1d4f91' -stroke none -draw "roundrectangle $margem,$margem $fim,$fim $raio,$raio" \
        -fill none -stroke white -strokewidth "$traco" -draw "circle $centro,$centro $centro,$(awk -v c="$centro" -v r="$anel" 'BEGIN { printf "%.2f", c - r }')" \
        -fill '#f5a623' -stroke '#1d4f91' -strokewidth "$(awk -v t="$t" 'BEGIN { printf "%.2f", t / 40 }')" \
        -draw "circle $px,$py $px,$(awk -v y="$py" -v r="$pr" 'BEGIN { printf "%.2f", y - r }')" \
        "PNG32:$temporaria/$t.png"
}

imagens=()
for t in "${tamanhos[@]}"; do
    desenha "$t"
    imagens+=("$temporaria/$t.png")
done
convert "${imagens[@]}" "$pasta/Orvana.ico"
identify "$pasta/Orvana.ico"
