// ZPL barcodes drawn and read back with zbar; the codes zbar does not read
// are compared with the encoder's own module matrix.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode_decoder.h"
#include "render/barcode.h"
#include "render/zpl_renderer.h"
#include "render_fixture.h"

namespace vorn::test {
namespace {

// Wraps the given fields in an 800 × 800 dot ZPL label and keeps the notes from the latest render
// in `notes`.
class ZplBarcodes : public RenderTest {
 protected:
  // One label 800 × 800 dots with `fields` between its ^XA and ^XZ.
  render::LabelImage Label(const std::string& fields, int dpi = 203) {
    const render::RenderResult result = render::RenderZpl("^XA^PW800^LL800" + fields + "^XZ", Settings(dpi));
    EXPECT_EQ(result.labels.size(), 1u);
    notes = render::NotesText(result.notes);
    // An empty image instead of indexing an empty vector, since the EXPECT above does not stop the
    // test.
    return result.labels.empty() ? render::LabelImage() : result.labels[0].image;
  }
  std::string notes;
};

struct DecodeCase {
  std::string name;
  std::string fields;
  std::string data;
};

// The expected text shows what the renderer adds or strips. A mod 43 check turns "ABC" into
// "ABCX". Interleaved 2 of 5 with a check makes "1234" read "012348": check digit added, leading 0
// for an even count. Mode D drops the parentheses. Codabar shows its start and stop characters. A
// check digit given in EAN-13 data is replaced by the computed one.
TEST_F(ZplBarcodes, EveryLinearCodeAndQrDecodesToTheJobsData) {
  const DecodeCase cases[] = {
      {"Code 128 subset B", "^BY2^FO60,60^BCN,100,Y,N^FD>:Vorn-label 42^FS", "Vorn-label 42"},
      {"Code 128 without start code", "^BY2^FO60,60^BCN,100^FDAbc 123^FS", "Abc 123"},
      {"Code 128 subset C", "^BY2^FO60,60^BCN,100^FD>;0123456789^FS", "0123456789"},
      {"Code 128 subset A, a tab by ^FH", "^BY2^FO60,60^FH^BCN,100^FD>9AB_09C^FS", "AB\tC"},
      {"Code 128 subset switch", "^BY2^FO60,60^BCN,100^FD>:AB>5123456^FS", "AB123456"},
      {"Code 128 escaped >", "^BY2^FO60,60^BCN,100^FD>:A><B^FS", "A>B"},
      {"Code 128 mode A", "^BY2^FO60,60^BCN,100,Y,N,N,A^FD12345abc^FS", "12345abc"},
      {"GS1-128 by FNC1", "^BY2^FO60,60^BCN,100^FD>;>80112345678901231^FS", "0112345678901231"},
      {"GS1-128 in mode D", "^BY2^FO60,60^BCN,100,Y,N,N,D^FD(01)12345678901231(10)AB1^FS", "011234567890123110AB1"},
      {"Code 39", "^BY2,3^FO60,60^B3N,N,100^FDVORN-39^FS", "VORN-39"},
      {"Code 39 with mod 43 check", "^BY2,2.5^FO60,60^B3N,Y,100^FDABC^FS", "ABCX"},
      {"Code 93", "^BY2^FO60,60^BAN,100^FDVORN93^FS", "VORN93"},
      {"EAN-13", "^BY2^FO60,60^BEN,100^FD590123412345^FS", "5901234123457"},
      {"EAN-13, check digit in the data", "^BY2^FO60,60^BEN,100^FD5901234123450^FS", "5901234123457"},
      {"EAN-8", "^BY2^FO60,60^B8N,100^FD9638507^FS", "96385074"},
      {"UPC-A", "^BY2^FO60,60^BUN,100^FD03600029145^FS", "036000291452"},
      {"UPC-E", "^BY2^FO60,60^B9N,100^FD0123456^FS", "01234565"},
      {"Interleaved 2 of 5", "^BY2,3^FO60,60^B2N,100^FD12345678^FS", "12345678"},
      {"Interleaved 2 of 5 with check", "^BY2,3^FO60,60^B2N,100,Y,N,Y^FD1234^FS", "012348"},
      {"Codabar", "^BY2,3^FO60,60^BKN,N,100,Y,N,A,B^FD123456^FS", "A123456B"},
      {"QR automatic", "^FO60,60^BQN,2,5^FDQA,Vorn label 123^FS", "Vorn label 123"},
      {"QR manual numeric", "^FO60,60^BQN,2,5^FDMM,N0123456789^FS", "0123456789"},
      {"QR manual bytes", "^FO60,60^BQN,2,5^FDHM,B0005hello^FS", "hello"},
      {"QR, magnification 1 at 300 dpi's default", "^FO60,60^BQN,2^FDLA,https://vorn.example/x^FS",
       "https://vorn.example/x"},
  };
  for (const DecodeCase& c : cases) {
    const render::LabelImage label = Label(c.fields);
    EXPECT_EQ(DecodedSymbols(label), std::vector<std::string>{c.data}) << c.name << "\n" << notes;
  }
}

TEST_F(ZplBarcodes, TurnedCodesDecodeInEveryOrientation) {
  const DecodeCase codes[] = {
      {"Code 128", "^BY2^FO100,100^BC@,120^FD>:Turn 128^FS", "Turn 128"},
      {"EAN-13", "^BY2^FO100,100^BE@,120^FD400638133393^FS", "4006381333931"},
      {"Code 39", "^BY2^FO100,100^B3@,N,120^FDTURN^FS", "TURN"},
      {"Interleaved 2 of 5", "^BY3^FO100,100^B2@,120^FD987654^FS", "987654"},
  };
  for (const DecodeCase& code : codes) {
    for (char orientation : std::string("NRIB")) {
      std::string fields = code.fields;
      fields.replace(fields.find('@'), 1, 1, orientation);
      const render::LabelImage label = Label(fields);
      EXPECT_EQ(DecodedSymbols(label), std::vector<std::string>{code.data}) << code.name << " " << orientation << "\n"
                                                                            << notes;
    }
  }
}

// ^FWR sets the default orientation, and ^BC's empty orientation field takes it.
TEST_F(ZplBarcodes, FieldOrientationTurnsABarcodeWithoutItsOwn) {
  const render::LabelImage label = Label("^FWR^BY2^FO100,100^BC,120,N^FD>:Upright^FS");
  EXPECT_EQ(DecodedSymbols(label), std::vector<std::string>{"Upright"});
  // Turned a quarter: the bars run across, 120 dots wide from x = 100.
  EXPECT_TRUE(AnyBlack(label, 100, 100, 120, 4));
  EXPECT_FALSE(AnyBlack(label, 221, 100, 200, 300));
}

TEST_F(ZplBarcodes, BarsStartAtTheOriginAndTheReadableLineSitsBelowOrAbove) {
  const render::LabelImage below = Label("^BY3^FO50,40^BCN,80,Y,N^FD>:AB^FS");
  // Code 128 starts with a bar two modules wide.
  EXPECT_TRUE(below.black(50, 40) && below.black(55, 40) && !below.black(49, 40) && !below.black(50, 39));
  EXPECT_TRUE(below.black(50, 119));
  EXPECT_TRUE(AnyBlack(below, 50, 121, 100, 40)) << "the line beneath";
  const render::LabelImage above = Label("^BY3^FO50,40^BCN,80,Y,Y^FD>:AB^FS");
  EXPECT_TRUE(AnyBlack(above, 50, 40, 100, 20)) << "the line above";
  EXPECT_FALSE(above.black(50, 40)) << "the bars move down under the line";
  const render::LabelImage none = Label("^BY3^FO50,40^BCN,80,N^FD>:AB^FS");
  EXPECT_FALSE(AnyBlack(none, 0, 121, 800, 100));
  // ^FT gives the bottom, not the top: the bars fill 60..139, 80 dots ending just above y = 140.
  const render::LabelImage baseline = Label("^BY3^FT50,140^BCN,80,N^FD>:AB^FS");
  EXPECT_TRUE(baseline.black(50, 60) && baseline.black(50, 139) && !baseline.black(50, 140) && !baseline.black(50, 59));
}

// Whether the symbol's modules stand on the label at (x, y), each `across`
// × `down` dots, with white around the symbol.
void ExpectModules(const render::LabelImage& label, const std::vector<std::vector<bool>>& modules, int x, int y,
                   int across, int down) {
  // A missing symbol fails here instead of passing vacuously below.
  ASSERT_FALSE(modules.empty());
  int wrong = 0;
  for (std::size_t row = 0; row < modules.size(); ++row) {
    for (std::size_t column = 0; column < modules[row].size(); ++column) {
      const int left = x + static_cast<int>(column) * across;
      const int top = y + static_cast<int>(row) * down;
      // Both the top-left and bottom-right dot of each cell must match, which catches a module
      // size off by one dot.
      for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{across - 1, down - 1}}) {
        if (label.black(left + dx, top + dy) != modules[row][column]) ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  const int width = static_cast<int>(modules[0].size()) * across;
  const int height = static_cast<int>(modules.size()) * down;
  // A 5-dot white band above, below and to either side of the symbol.
  EXPECT_FALSE(AnyBlack(label, x - 5, y - 5, width + 10, 5));
  EXPECT_FALSE(AnyBlack(label, x - 5, y + height, width + 10, 5));
  EXPECT_FALSE(AnyBlack(label, x - 5, y, 5, height));
  EXPECT_FALSE(AnyBlack(label, x + width, y, 5, height));
}

// Each request mirrors its field's settings so the encoder gives the same matrix. The drawn
// modules are 6 dots for ^BXN,6 and 4 for ^BXN,4. PDF417 modules are 2 × 7, from ^BY2 and row
// height 7. QR modules are 7 dots from magnification 7.
TEST_F(ZplBarcodes, MatrixCodesAreTheEncodersModulesAtTheirSize) {
  render::BarcodeRequest dataMatrix;
  dataMatrix.symbology = render::Symbology::kDataMatrix;
  dataMatrix.data = "VORN-DM-0042";
  dataMatrix.option3 = 100;
  ExpectModules(Label("^FO40,50^BXN,6,200^FDVORN-DM-0042^FS"), render::BarcodeModules(dataMatrix), 40, 50, 6, 6);
  dataMatrix.option2 = 29;  // 16 × 36
  dataMatrix.option3 = 0;
  ExpectModules(Label("^FO40,50^BXN,4,200,36,16,,,2^FDVORN-DM-0042^FS"), render::BarcodeModules(dataMatrix), 40, 50, 4,
                4);

  render::BarcodeRequest pdf;
  pdf.symbology = render::Symbology::kPdf417;
  pdf.data = "Vorn PDF417 label";
  pdf.option1 = 2;
  pdf.option2 = 3;
  ExpectModules(Label("^BY2^FO30,40^B7N,7,2,3^FDVorn PDF417 label^FS"), render::BarcodeModules(pdf), 30, 40, 2, 7);

  render::BarcodeRequest qr;
  qr.symbology = render::Symbology::kQr;
  qr.data = "12345";
  qr.option1 = 4;
  ExpectModules(Label("^FO30,40^BQN,2,7^FDHA,12345^FS"), render::BarcodeModules(qr), 30, 40, 7, 7);
}

// MaxiCode has 33 rows of 30 modules, with odd rows shifted half a module right. The pitch comes
// from MaxiCodeLayout for each resolution, and each module's centre is sampled.
TEST_F(ZplBarcodes, MaxiCodeModulesStandOnTheirOffsetRows) {
  // Mode 2's data starts with class of service, country and postal code;
  // zint takes them as postal code, country, class.
  const struct {
    std::string fields;
    int mode;
    std::string primary;
    std::string data;
  } cases[] = {{"^FO40,50^BD4^FDVorn MaxiCode 4^FS", 4, "", "Vorn MaxiCode 4"},
               {"^FO40,50^BD2,1,1^FD001840152382802Vorn parcel^FS", 2, "152382802840001", "Vorn parcel"}};
  for (const auto& c : cases) {
    for (int dpi : {203, 300}) {
      const render::LabelImage label = Label(c.fields, dpi);
      EXPECT_EQ(notes, "") << c.fields;
      render::BarcodeRequest maxi;
      maxi.symbology = render::Symbology::kMaxiCode;
      maxi.data = c.data;
      maxi.primary = c.primary;
      maxi.option1 = c.mode;
      const std::vector<std::vector<bool>> modules = render::BarcodeModules(maxi);
      ASSERT_EQ(modules.size(), 33u);
      const render::MaxiCodePitch pitch = render::MaxiCodeLayout(dpi);
      int wrong = 0;
      for (int row = 0; row < 33; ++row) {
        for (int column = 0; column < 30; ++column) {
          // Centre of module (row, column). For odd rows the extra pitch.module / 2 adds the
          // half-module shift.
          const int x = 40 + column * pitch.module + (row % 2 == 1 ? pitch.module / 2 : 0) + pitch.module / 2;
          const int y = 50 + row * pitch.row + pitch.row / 2;
          // The finder rings lie within 5 modules of the middle of row 16.
          const bool nearMiddle = std::abs(row - 16) < 7 && std::abs(column - 14) < 7;
          // A black module must be drawn black. A white one must be white except near the middle,
          // where the finder rings are drawn over the modules.
          if (modules[row][column] ? !label.black(x, y) : (!nearMiddle && label.black(x, y))) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0) << c.fields << " " << dpi;
      const int middleX = 40 + 14 * pitch.module + pitch.module / 2;
      const int middleY = 50 + 16 * pitch.row + pitch.row / 2;
      EXPECT_FALSE(label.black(middleX, middleY)) << "the white centre of the rings";
      EXPECT_TRUE(label.black(middleX + pitch.module, middleY)) << "the innermost ring";
    }
  }
}

// Each case's note must appear. Afterwards the bad EAN is checked to draw nothing, ^BY values out
// of range are each noted, and a code running off the edge is clipped.
TEST_F(ZplBarcodes, BadBarcodesAreNotedAndDrawNothing) {
  const struct {
    std::string fields;
    std::string note;
  } cases[] = {
      {"^FO10,10^BEN,80^FDABCDEFGHIJKL^FS", "line 1: ^BE: "},
      {"^FO10,10^B3N,N,80^FDlower~case^FS", "line 1: ^B3: "},
      {"^BY10^FO10,10^BCN,80^FD" + std::string(55, 'x') + "^FS", "larger than a label may be; not drawn"},
      {"^FO10,10^BQN,2,10^FDLA," + std::string(8000, '7') + "^FS", "line 1: ^BQ: "},
      {"^FO10,10^BXN,2000,200^FDbig^FS", "^BX: the symbol is larger than a label may be; not drawn"},
      {"^FO10,10^BXN,9999,200^FDbig^FS", "^BX: bad value \"9999\""},
      {"^FO10,10^BCN,80^FD^FS", "^BC: no data to encode"},
  };
  for (const auto& c : cases) {
    const render::LabelImage label = Label(c.fields);
    EXPECT_NE(notes.find(c.note), std::string::npos) << c.fields.substr(0, 60) << "\n" << notes;
  }
  // Rendered again because the loop threw its image away.
  const render::LabelImage bad = Label("^FO10,10^BEN,80^FDABCDEFGHIJKL^FS");
  EXPECT_EQ(bad.blackCount(), 0u);
  // Both 11 and 4 are out of range for ^BY, and each gets its own note.
  Label("^BY11,4,0^FO10,10^BCN,80^FDAB^FS");
  EXPECT_NE(notes.find("^BY: bad value \"11\""), std::string::npos) << notes;
  EXPECT_NE(notes.find("^BY: bad value \"4\""), std::string::npos) << notes;
  Label("^FO700,10^BCN,80^FDABCDEF^FS");
  EXPECT_NE(notes.find("^BC: partly outside the label, clipped"), std::string::npos) << notes;
}

TEST_F(ZplBarcodes, ModuleWidthAndRatioComeFromBy) {
  // Code 39 starts with a narrow bar, a wide space, a narrow bar, then a narrow space and a wide bar.
  const render::LabelImage label = Label("^BY3,2.5^FO100,100^B3N,N,60,N^FDA^FS");
  // Length of the same-colour run starting at x on row 120, partway down the 60-dot bars.
  const auto run = [&](int x) {
    int length = 0;
    const bool black = label.black(x, 120);
    while (label.black(x + length, 120) == black) ++length;
    return length;
  };
  EXPECT_EQ(run(100), 3);
  // Wide elements are 3 × 2.5 = 7.5 dots, rounded to 8, so the next narrow bar starts at 103 + 8 =
  // 111.
  EXPECT_EQ(run(103), 8);  // 3 × 2.5 rounded
  EXPECT_EQ(run(111), 3);
}

}  // namespace
}  // namespace vorn::test
