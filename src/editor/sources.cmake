target_sources(tolva_ui PRIVATE
  editor/RichTextBox.cpp
  editor/RichTextBoxFiles.cpp
  editor/RichTextBoxInput.cpp
  editor/RichTextBoxParagraphs.cpp
  editor/PagePalette.cpp
  editor/PageCaret.cpp
  editor/FormatCommands.cpp
  editor/PageDetailsCommand.cpp
  editor/LinkCommand.cpp
  editor/PictureCommand.cpp
  editor/PastedPictures.cpp
  editor/PictureSizeCommand.cpp
  editor/PictureClick.cpp
  editor/LinkLook.cpp
  editor/HeadingLook.cpp
  editor/ParagraphCommands.cpp
  editor/FontOptions.cpp
  editor/ColorPreview.cpp
  editor/frmFont.cpp
  editor/FitToText.cpp
  editor/SurfaceAccessible.cpp
  editor/SurfaceParts.cpp
)
target_sources(tolva_ui PRIVATE
  editor/FontFamilies.cpp
)
