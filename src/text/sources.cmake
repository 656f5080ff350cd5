target_sources(tolva_core PRIVATE
  text/AnsiCodec.cpp
  text/Iconv.cpp
  text/RegularFile.cpp
  text/ReplacingFile.cpp
  text/SystemReason.cpp
  text/TextFile.cpp
)
