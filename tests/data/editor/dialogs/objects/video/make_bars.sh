#!/usr/bin/env bash
# Makes bars.webm: two seconds of 320x240 SMPTE 75 % colour bars at 25 frames a second, no sound,
# for the player and snapshot tests. Needs gst-launch-1.0 (scripts/install-deps).
set -euo pipefail
cd "$(dirname "$0")"
gst-launch-1.0 -q videotestsrc pattern=smpte75 num-buffers=50 \
  ! video/x-raw,width=320,height=240,framerate=25/1 \
  ! vp8enc deadline=1 keyframe-max-dist=25 target-bitrate=160000 \
  ! webmmux ! filesink location=bars.webm
