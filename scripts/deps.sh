# Sourced by the set-up scripts: installs with apt-get whatever of the project's needs is missing.
# Usage: install_deps [extra packages...]
install_deps() {
  local packages=(
    build-essential cmake ninja-build pkg-config
    librsvg2-bin
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev googletest libbenchmark-dev
    fonts-noto-cjk
    qt6-translations-l10n
    qt6-image-formats-plugins
    libcurl4-openssl-dev qtkeychain-qt6-dev
    "$@"
  )
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Packages the tests use beyond the build: real windows, a word processor, a browser, fuzzing.
TEST_PACKAGES=(
  xvfb openbox xdotool x11-utils x11-xserver-utils x11-xkb-utils imagemagick xclip
  libreoffice-writer-nogui
  chromium
  default-jre-headless
  appstream
  desktop-file-utils
  dpkg-dev
  file
  libfile-mimeinfo-perl
  shared-mime-info
  xdg-utils
  clang-14 libclang-rt-14-dev
  unrtf hyperfine time
  libimage-exiftool-perl
  strace
  ibus ibus-mozc dbus-x11
  at-spi2-core python3-pyatspi qt6ct
  weston qt6-wayland
  fcitx5 fcitx5-mozc fcitx5-frontend-qt6
  openssh-server openssh-client python3-pyftpdlib python3-openssl vsftpd gnome-keyring libsecret-tools openssl ca-certificates
)
