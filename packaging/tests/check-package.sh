#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks it with Debian's and freedesktop's
# validators, then (as root) installs it and uses the installed programs as a practice would:
# an import, an export and a backup. Removes it again at the end.
#
#   check-package.sh BUILD_DIR SOURCE_DIR PHOTO
set -euo pipefail
build_dir=$1 source_dir=$2 photo=$3
cd "$build_dir"
rm -f calipra_*_amd64.deb
cpack -G DEB >/dev/null
package=$(ls calipra_*_amd64.deb)

lintian --fail-on error "$package"
desktop-file-validate "$source_dir/packaging/desktop/org.calipra.Calipra.desktop"
appstreamcli validate --no-net "$build_dir/packaging/org.calipra.Calipra.metainfo.xml"
# Every file the desktop needs is in the package, where the desktop looks for it.
contents=$(dpkg-deb -c "$package")
for file in usr/bin/calipra usr/bin/calipra-cli usr/libexec/calipra/calipra-cli-library usr/share/applications/org.calipra.Calipra.desktop \
  usr/share/metainfo/org.calipra.Calipra.metainfo.xml usr/share/mime/packages/org.calipra.Calipra.xml \
  usr/share/icons/hicolor/scalable/apps/org.calipra.Calipra.svg \
  usr/share/icons/hicolor/256x256/apps/org.calipra.Calipra.png \
  usr/share/man/man1/calipra.1.gz usr/share/man/man1/calipra-cli.1.gz \
  usr/share/bash-completion/completions/calipra-cli \
  usr/lib/systemd/user/calipra-backup.timer usr/lib/systemd/user/calipra-backup.service \
  usr/share/calipra/models/blazeface/face_detection_front_128x128_barracuda.onnx \
  usr/share/calipra/models/blazeface/face_detection_back_256x256_barracuda.onnx \
  usr/share/calipra/models/blazeface/LICENSE usr/share/calipra/models/blazeface/NOTICE; do
  grep -q " \./$file\$" <<<"$contents" || { echo "the package lacks $file" >&2; exit 1; }
done
# No build or test tool is needed to run it.
depends=$(dpkg-deb -f "$package" Depends)
if grep -Eq -- '-dev\b|gtest|benchmark|g\+\+|cmake' <<<"$depends"; then
  echo "the package depends on build tools: $depends" >&2
  exit 1
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the package is built and valid, but not installed"
  exit 0
fi
trap 'dpkg --purge calipra >/dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "./$package" >/dev/null
work=$(mktemp -d)
trap 'dpkg --purge calipra >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
cli() { /usr/bin/calipra-cli --data-dir "$work/library" --settings "$work/settings.json" "$@"; }
/usr/bin/calipra-cli --version
QT_QPA_PLATFORM=offscreen /usr/bin/calipra --version
cli patients add PKG-1
cli import PKG-1 "$photo" --slot intraoralFrontal
# The face model is found where the package put it.
cli faces /usr/lib/python3/dist-packages/skimage/data/astronaut.png | grep -q boundingBox
cli export sheet-pdf PKG-1 -o "$work/sheet.pdf"
pdfinfo "$work/sheet.pdf" >/dev/null
echo "a passphrase" | cli backup "$work/library.clcrypt"
[ "$(head -n 1 "$work/library.clcrypt")" = age-encryption.org/v1 ]
# The file manager knows a backup by its name (the package's trigger updated the database).
grep -q ':application/x-calipra-backup:\*\.clcrypt' /usr/share/mime/globs2
# The backup timer's units are valid and start the installed command; that command, run as the
# timer runs it, fails with the reason while no backup is scheduled.
systemd-analyze verify --man=no /usr/lib/systemd/user/calipra-backup.service /usr/lib/systemd/user/calipra-backup.timer
if cli backup --scheduled 2>"$work/scheduled.err"; then
  echo "a backup ran without a schedule" >&2
  exit 1
fi
grep -q "No scheduled backup is set up" "$work/scheduled.err"
echo "installed and used"
