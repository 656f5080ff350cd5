target_sources(tolva_core PRIVATE
  rtf/RtfCodePages.cpp
  rtf/RtfDocumentBuilder.cpp
  rtf/RtfFields.cpp
  rtf/RtfFile.cpp
  rtf/RtfFormatCache.cpp
  rtf/RtfKeywords.cpp
  rtf/RtfPicture.cpp
  rtf/RtfReader.cpp
  rtf/RtfReaderGroups.cpp
  rtf/RtfReaderPictures.cpp
  rtf/RtfReaderWords.cpp
  rtf/RtfTables.cpp
  rtf/RtfText.cpp
  rtf/RtfTokenizer.cpp
  rtf/RtfWriter.cpp
)
