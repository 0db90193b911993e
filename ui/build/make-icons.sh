#!/usr/bin/env bash
# Draws the PNG icons in ui/public from the same geometry as favicon.svg (64-unit grid).
# Run by hand when the icon changes; the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")/../public"
for size in 180 192 512; do
  k=$(awk "BEGIN{print $size/64}")
  s() { awk "BEGIN{printf \"%.2f\", $1*$k}"; }
  convert -size "${size}x${size}" xc:none \
    -fill '#161826' -draw "roundrectangle 0,0 $(s 64),$(s 64) $(s 14),$(s 14)" \
    -fill none -stroke '#5fd9ef' -strokewidth "$(s 3)" \
    -draw "roundrectangle $(s 12),$(s 12) $(s 52),$(s 52) $(s 2),$(s 2)" \
    -draw "roundrectangle $(s 23),$(s 23) $(s 41),$(s 41) $(s 1),$(s 1)" \
    -draw "line $(s 12),$(s 12) $(s 23),$(s 23)" -draw "line $(s 52),$(s 12) $(s 41),$(s 23)" \
    -draw "line $(s 12),$(s 52) $(s 23),$(s 41)" -draw "line $(s 52),$(s 52) $(s 41),$(s 41)" \
    "PNG32:icon-${size}.png"
done
