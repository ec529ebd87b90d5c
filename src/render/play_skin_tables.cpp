// The stored play skin tables, one per play style. Sheets are shared: styles
// 0 and 1 cut "screen-b.pic", 2 and 3 "screen-7.pic", 4 and 5 "screen-m.pic";
// play_skin_layout.txt describes each sheet. Pictures that are the same in
// both styles of a sheet use the same rectangle.
#include "render/layout.h"

namespace {

// Play style 0: 64 entries.
const SkinQuad kPlaySkinStyle0[] = {
    {65, 1, 125, 53},  // 0 key row
    {126, 1, 166, 53},  // 1 turntable
    {65, 213, 84, 227},  // 2 white note, frame 0
    {65, 228, 84, 242},  // 3 white note, frame 1
    {65, 243, 84, 257},  // 4 white note, frame 2
    {65, 258, 84, 272},  // 5 white note, frame 3
    {85, 213, 104, 227},  // 6 black note, frame 0
    {85, 228, 104, 242},  // 7 black note, frame 1
    {85, 243, 104, 257},  // 8 black note, frame 2
    {85, 258, 104, 272},  // 9 black note, frame 3
    {122, 213, 162, 227},  // 10 scratch note, frame 0
    {122, 228, 162, 242},  // 11 scratch note, frame 1
    {122, 243, 162, 257},  // 12 scratch note, frame 2
    {122, 258, 162, 272},  // 13 scratch note, frame 3
    {283, 387, 383, 388},  // 14 bar line
    {539, 1, 540, 381},  // 15 lane separator
    {283, 1, 383, 386},  // 16 lane background
    {417, 1, 420, 381},  // 17 white key beam 0
    {413, 1, 424, 381},  // 18 white key beam 1
    {409, 1, 428, 381},  // 19 white key beam 2
    {437, 1, 440, 381},  // 20 black key beam 0
    {433, 1, 444, 381},  // 21 black key beam 1
    {429, 1, 448, 381},  // 22 black key beam 2
    {478, 1, 494, 381},  // 23 scratch beam 0
    {472, 1, 500, 381},  // 24 scratch beam 1
    {466, 1, 506, 381},  // 25 scratch beam 2
    {65, 273, 84, 287},  // 26 recorded press, group 0, judgement 1
    {65, 288, 84, 302},  // 27 recorded press, group 0, judgement 2
    {65, 303, 84, 317},  // 28 recorded press, group 0, judgement 3
    {65, 318, 84, 332},  // 29 recorded press, group 0, judgement 4
    {65, 333, 84, 347},  // 30 recorded press, group 0, judgement 5
    {102, 273, 142, 287},  // 31 recorded press, group 1, judgement 1
    {102, 288, 142, 302},  // 32 recorded press, group 1, judgement 2
    {102, 303, 142, 317},  // 33 recorded press, group 1, judgement 3
    {102, 318, 142, 332},  // 34 recorded press, group 1, judgement 4
    {102, 333, 142, 347},  // 35 recorded press, group 1, judgement 5
    {1, 1, 32, 443},  // 36 lane side 0
    {33, 1, 64, 443},  // 37 lane side 1
    {219, 1, 250, 443},  // 38 lane side 2
    {251, 1, 282, 443},  // 39 lane side 3
    {541, 1, 554, 21},  // 40 gauge colour 0
    {555, 1, 568, 21},  // 41 gauge colour 1
    {569, 1, 582, 21},  // 42 gauge colour 2
    {583, 1, 596, 21},  // 43 gauge colour 3
    {541, 22, 554, 42},  // 44 gauge colour 4
    {555, 22, 568, 42},  // 45 gauge colour 5
    {569, 22, 582, 42},  // 46 gauge colour 6
    {583, 22, 596, 42},  // 47 gauge colour 7
    {541, 43, 554, 63},  // 48 gauge colour 8
    {555, 43, 568, 63},  // 49 gauge colour 9
    {569, 43, 582, 63},  // 50 gauge colour 10
    {583, 43, 596, 63},  // 51 gauge colour 11
    {65, 54, 85, 106},  // 52 pressed key 1
    {126, 54, 146, 106},  // 53 pressed key 2
    {85, 54, 105, 106},  // 54 pressed key 3
    {146, 54, 166, 106},  // 55 pressed key 4
    {105, 54, 125, 106},  // 56 pressed key 5
    {167, 54, 207, 106},  // 57 pressed scratch
    {1, 444, 102, 454},  // 58 panel piece
    {1, 455, 102, 465},  // 59 panel piece
    {64, 372, 141, 443},  // 60 panel piece
    {142, 372, 219, 443},  // 61 panel piece
    {283, 389, 598, 427},  // 62 panel piece
    {283, 428, 598, 466},  // 63 panel piece
};

// Play style 1: 69 entries.
const SkinQuad kPlaySkinStyle1[] = {
    {541, 64, 635, 116},  // 0 key row
    {541, 170, 572, 222},  // 1 turntable
    {65, 213, 84, 227},  // 2 white note, frame 0
    {65, 228, 84, 242},  // 3 white note, frame 1
    {65, 243, 84, 257},  // 4 white note, frame 2
    {65, 258, 84, 272},  // 5 white note, frame 3
    {105, 213, 121, 227},  // 6 black note, frame 0
    {105, 228, 121, 242},  // 7 black note, frame 1
    {105, 243, 121, 257},  // 8 black note, frame 2
    {105, 258, 121, 272},  // 9 black note, frame 3
    {163, 213, 194, 227},  // 10 scratch note, frame 0
    {163, 228, 194, 242},  // 11 scratch note, frame 1
    {163, 243, 194, 257},  // 12 scratch note, frame 2
    {163, 258, 194, 272},  // 13 scratch note, frame 3
    {283, 387, 408, 388},  // 14 bar line
    {539, 1, 540, 381},  // 15 lane separator
    {283, 1, 408, 386},  // 16 lane background
    {417, 1, 420, 381},  // 17 white key beam 0
    {413, 1, 424, 381},  // 18 white key beam 1
    {409, 1, 428, 381},  // 19 white key beam 2
    {436, 1, 440, 381},  // 20 black key beam 0
    {433, 1, 443, 381},  // 21 black key beam 1
    {430, 1, 446, 381},  // 22 black key beam 2
    {483, 1, 490, 381},  // 23 scratch beam 0
    {477, 1, 496, 381},  // 24 scratch beam 1
    {471, 1, 502, 381},  // 25 scratch beam 2
    {65, 273, 84, 287},  // 26 recorded press, group 0, judgement 1
    {65, 288, 84, 302},  // 27 recorded press, group 0, judgement 2
    {65, 303, 84, 317},  // 28 recorded press, group 0, judgement 3
    {65, 318, 84, 332},  // 29 recorded press, group 0, judgement 4
    {65, 333, 84, 347},  // 30 recorded press, group 0, judgement 5
    {85, 273, 101, 287},  // 31 recorded press, group 1, judgement 1
    {85, 288, 101, 302},  // 32 recorded press, group 1, judgement 2
    {85, 303, 101, 317},  // 33 recorded press, group 1, judgement 3
    {85, 318, 101, 332},  // 34 recorded press, group 1, judgement 4
    {85, 333, 101, 347},  // 35 recorded press, group 1, judgement 5
    {163, 273, 194, 287},  // 36 recorded press, group 2, judgement 1
    {163, 288, 194, 302},  // 37 recorded press, group 2, judgement 2
    {163, 303, 194, 317},  // 38 recorded press, group 2, judgement 3
    {163, 318, 194, 332},  // 39 recorded press, group 2, judgement 4
    {163, 333, 194, 347},  // 40 recorded press, group 2, judgement 5
    {1, 1, 32, 443},  // 41 lane side 0
    {33, 1, 64, 443},  // 42 lane side 1
    {219, 1, 250, 443},  // 43 lane side 2
    {251, 1, 282, 443},  // 44 lane side 3
    {541, 1, 554, 21},  // 45 gauge colour 0
    {555, 1, 568, 21},  // 46 gauge colour 1
    {569, 1, 582, 21},  // 47 gauge colour 2
    {583, 1, 596, 21},  // 48 gauge colour 3
    {541, 22, 554, 42},  // 49 gauge colour 4
    {555, 22, 568, 42},  // 50 gauge colour 5
    {569, 22, 582, 42},  // 51 gauge colour 6
    {583, 22, 596, 42},  // 52 gauge colour 7
    {541, 43, 554, 63},  // 53 gauge colour 8
    {555, 43, 568, 63},  // 54 gauge colour 9
    {569, 43, 582, 63},  // 55 gauge colour 10
    {583, 43, 596, 63},  // 56 gauge colour 11
    {541, 117, 561, 169},  // 57 pressed key 1
    {561, 117, 578, 169},  // 58 pressed key 2
    {578, 117, 598, 169},  // 59 pressed key 3
    {598, 117, 615, 169},  // 60 pressed key 4
    {615, 117, 635, 169},  // 61 pressed key 5
    {573, 170, 604, 222},  // 62 pressed scratch
    {103, 444, 229, 454},  // 63 panel piece
    {103, 455, 229, 465},  // 64 panel piece
    {64, 372, 141, 443},  // 65 panel piece
    {142, 372, 219, 443},  // 66 panel piece
    {283, 389, 598, 427},  // 67 panel piece
    {283, 428, 598, 466},  // 68 panel piece
};

// Play style 2: 67 entries.
const SkinQuad kPlaySkinStyle2[] = {
    {65, 1, 145, 53},  // 0 key row
    {544, 58, 580, 110},  // 1 turntable
    {65, 213, 84, 227},  // 2 white note, frame 0
    {65, 228, 84, 242},  // 3 white note, frame 1
    {65, 243, 84, 257},  // 4 white note, frame 2
    {65, 258, 84, 272},  // 5 white note, frame 3
    {85, 213, 104, 227},  // 6 black note, frame 0
    {85, 228, 104, 242},  // 7 black note, frame 1
    {85, 243, 104, 257},  // 8 black note, frame 2
    {85, 258, 104, 272},  // 9 black note, frame 3
    {105, 213, 141, 227},  // 10 scratch note, frame 0
    {105, 228, 141, 242},  // 11 scratch note, frame 1
    {105, 243, 141, 257},  // 12 scratch note, frame 2
    {105, 258, 141, 272},  // 13 scratch note, frame 3
    {296, 387, 413, 388},  // 14 bar line
    {542, 1, 543, 381},  // 15 lane separator
    {296, 1, 413, 386},  // 16 lane background
    {473, 1, 476, 381},  // 17 white key beam 0
    {469, 1, 480, 381},  // 18 white key beam 1
    {465, 1, 484, 381},  // 19 white key beam 2
    {493, 1, 496, 381},  // 20 black key beam 0
    {489, 1, 500, 381},  // 21 black key beam 1
    {485, 1, 504, 381},  // 22 black key beam 2
    {517, 1, 529, 381},  // 23 scratch beam 0
    {511, 1, 535, 381},  // 24 scratch beam 1
    {505, 1, 541, 381},  // 25 scratch beam 2
    {65, 273, 84, 287},  // 26 recorded press, group 0, judgement 1
    {65, 288, 84, 302},  // 27 recorded press, group 0, judgement 2
    {65, 303, 84, 317},  // 28 recorded press, group 0, judgement 3
    {65, 318, 84, 332},  // 29 recorded press, group 0, judgement 4
    {65, 333, 84, 347},  // 30 recorded press, group 0, judgement 5
    {105, 273, 141, 287},  // 31 recorded press, group 1, judgement 1
    {105, 288, 141, 302},  // 32 recorded press, group 1, judgement 2
    {105, 303, 141, 317},  // 33 recorded press, group 1, judgement 3
    {105, 318, 141, 332},  // 34 recorded press, group 1, judgement 4
    {105, 333, 141, 347},  // 35 recorded press, group 1, judgement 5
    {1, 1, 32, 387},  // 36 lane side 0
    {33, 1, 64, 387},  // 37 lane side 1
    {232, 1, 263, 387},  // 38 lane side 2
    {264, 1, 295, 387},  // 39 lane side 3
    {588, 1, 596, 19},  // 40 gauge colour 0
    {597, 1, 605, 19},  // 41 gauge colour 1
    {606, 1, 614, 19},  // 42 gauge colour 2
    {615, 1, 623, 19},  // 43 gauge colour 3
    {588, 20, 596, 38},  // 44 gauge colour 4
    {597, 20, 605, 38},  // 45 gauge colour 5
    {606, 20, 614, 38},  // 46 gauge colour 6
    {615, 20, 623, 38},  // 47 gauge colour 7
    {588, 39, 596, 57},  // 48 gauge colour 8
    {597, 39, 605, 57},  // 49 gauge colour 9
    {606, 39, 614, 57},  // 50 gauge colour 10
    {615, 39, 623, 57},  // 51 gauge colour 11
    {65, 54, 85, 106},  // 52 pressed key 1
    {544, 164, 564, 216},  // 53 pressed key 2
    {85, 54, 105, 106},  // 54 pressed key 3
    {564, 164, 584, 216},  // 55 pressed key 4
    {105, 54, 125, 106},  // 56 pressed key 5
    {584, 164, 604, 216},  // 57 pressed key 6
    {125, 54, 145, 106},  // 58 pressed key 7
    {544, 111, 580, 163},  // 59 pressed scratch
    {1, 450, 26, 463},  // 60 panel piece
    {27, 450, 52, 463},  // 61 panel piece
    {1, 389, 303, 424},  // 62 panel piece
    {303, 389, 605, 424},  // 63 panel piece
    {1, 425, 303, 449},  // 64 panel piece
    {303, 425, 605, 449},  // 65 panel piece
    {605, 389, 640, 448},  // 66 panel piece
};

// Play style 3: 72 entries.
const SkinQuad kPlaySkinStyle3[] = {
    {65, 107, 196, 159},  // 0 key row
    {580, 58, 611, 110},  // 1 turntable
    {65, 213, 84, 227},  // 2 white note, frame 0
    {65, 228, 84, 242},  // 3 white note, frame 1
    {65, 243, 84, 257},  // 4 white note, frame 2
    {65, 258, 84, 272},  // 5 white note, frame 3
    {142, 213, 158, 227},  // 6 black note, frame 0
    {142, 228, 158, 242},  // 7 black note, frame 1
    {142, 243, 158, 257},  // 8 black note, frame 2
    {142, 258, 158, 272},  // 9 black note, frame 3
    {159, 213, 190, 227},  // 10 scratch note, frame 0
    {159, 228, 190, 242},  // 11 scratch note, frame 1
    {159, 243, 190, 257},  // 12 scratch note, frame 2
    {159, 258, 190, 272},  // 13 scratch note, frame 3
    {296, 387, 458, 388},  // 14 bar line
    {542, 1, 543, 381},  // 15 lane separator
    {296, 1, 458, 386},  // 16 lane background
    {473, 1, 476, 381},  // 17 white key beam 0
    {469, 1, 480, 381},  // 18 white key beam 1
    {465, 1, 484, 381},  // 19 white key beam 2
    {492, 1, 496, 381},  // 20 black key beam 0
    {489, 1, 499, 381},  // 21 black key beam 1
    {486, 1, 502, 381},  // 22 black key beam 2
    {519, 1, 526, 381},  // 23 scratch beam 0
    {513, 1, 532, 381},  // 24 scratch beam 1
    {507, 1, 538, 381},  // 25 scratch beam 2
    {65, 273, 84, 287},  // 26 recorded press, group 0, judgement 1
    {65, 288, 84, 302},  // 27 recorded press, group 0, judgement 2
    {65, 303, 84, 317},  // 28 recorded press, group 0, judgement 3
    {65, 318, 84, 332},  // 29 recorded press, group 0, judgement 4
    {65, 333, 84, 347},  // 30 recorded press, group 0, judgement 5
    {142, 273, 158, 287},  // 31 recorded press, group 1, judgement 1
    {142, 288, 158, 302},  // 32 recorded press, group 1, judgement 2
    {142, 303, 158, 317},  // 33 recorded press, group 1, judgement 3
    {142, 318, 158, 332},  // 34 recorded press, group 1, judgement 4
    {142, 333, 158, 347},  // 35 recorded press, group 1, judgement 5
    {159, 273, 190, 287},  // 36 recorded press, group 2, judgement 1
    {159, 288, 190, 302},  // 37 recorded press, group 2, judgement 2
    {159, 303, 190, 317},  // 38 recorded press, group 2, judgement 3
    {159, 318, 190, 332},  // 39 recorded press, group 2, judgement 4
    {159, 333, 190, 347},  // 40 recorded press, group 2, judgement 5
    {1, 1, 32, 387},  // 41 lane side 0
    {33, 1, 64, 387},  // 42 lane side 1
    {232, 1, 263, 387},  // 43 lane side 2
    {264, 1, 295, 387},  // 44 lane side 3
    {588, 1, 596, 19},  // 45 gauge colour 0
    {597, 1, 605, 19},  // 46 gauge colour 1
    {606, 1, 614, 19},  // 47 gauge colour 2
    {615, 1, 623, 19},  // 48 gauge colour 3
    {588, 20, 596, 38},  // 49 gauge colour 4
    {597, 20, 605, 38},  // 50 gauge colour 5
    {606, 20, 614, 38},  // 51 gauge colour 6
    {615, 20, 623, 38},  // 52 gauge colour 7
    {588, 39, 596, 57},  // 53 gauge colour 8
    {597, 39, 605, 57},  // 54 gauge colour 9
    {606, 39, 614, 57},  // 55 gauge colour 10
    {615, 39, 623, 57},  // 56 gauge colour 11
    {65, 160, 85, 212},  // 57 pressed key 1
    {85, 160, 102, 212},  // 58 pressed key 2
    {102, 160, 122, 212},  // 59 pressed key 3
    {122, 160, 139, 212},  // 60 pressed key 4
    {139, 160, 159, 212},  // 61 pressed key 5
    {159, 160, 176, 212},  // 62 pressed key 6
    {176, 160, 196, 212},  // 63 pressed key 7
    {580, 111, 611, 163},  // 64 pressed scratch
    {53, 450, 76, 463},  // 65 panel piece
    {77, 450, 100, 463},  // 66 panel piece
    {1, 389, 303, 424},  // 67 panel piece
    {303, 389, 605, 424},  // 68 panel piece
    {1, 425, 303, 449},  // 69 panel piece
    {303, 425, 605, 449},  // 70 panel piece
    {605, 389, 640, 448},  // 71 panel piece
};

// Play style 4: 67 entries.
const SkinQuad kPlaySkinStyle4[] = {
    {58, 0, 120, 23},  // 0 bottom piece 0
    {58, 24, 120, 47},  // 1 bottom piece 1
    {58, 48, 120, 71},  // 2 bottom piece 2
    {58, 162, 78, 171},  // 3 white note, frame 0
    {58, 172, 78, 181},  // 4 white note, frame 1 (blink)
    {58, 182, 78, 191},  // 5 white note, spare
    {58, 192, 78, 201},  // 6 white note, missed
    {79, 162, 99, 171},  // 7 black note, frame 0
    {79, 172, 99, 181},  // 8 black note, frame 1 (blink)
    {79, 182, 99, 191},  // 9 black note, spare
    {79, 192, 99, 201},  // 10 black note, missed
    {58, 72, 120, 81},  // 11 scratch note, frame 0
    {58, 82, 120, 91},  // 12 scratch note, frame 1 (blink)
    {58, 92, 120, 101},  // 13 scratch note, spare
    {58, 102, 120, 111},  // 14 scratch note, missed
    {420, 0, 482, 457},  // 15 lane background
    {58, 202, 78, 211},  // 16 recorded press, group 0, judgement 1
    {58, 212, 78, 221},  // 17 recorded press, group 0, judgement 2
    {58, 222, 78, 231},  // 18 recorded press, group 0, judgement 3
    {58, 232, 78, 241},  // 19 recorded press, group 0, judgement 4
    {58, 242, 78, 251},  // 20 recorded press, group 0, judgement 5
    {79, 202, 99, 211},  // 21 recorded press, group 1, judgement 1
    {79, 212, 99, 221},  // 22 recorded press, group 1, judgement 2
    {79, 222, 99, 231},  // 23 recorded press, group 1, judgement 3
    {79, 232, 99, 241},  // 24 recorded press, group 1, judgement 4
    {79, 242, 99, 251},  // 25 recorded press, group 1, judgement 5
    {58, 112, 120, 121},  // 26 recorded press, group 2, judgement 1
    {58, 122, 120, 131},  // 27 recorded press, group 2, judgement 2
    {58, 132, 120, 141},  // 28 recorded press, group 2, judgement 3
    {58, 142, 120, 151},  // 29 recorded press, group 2, judgement 4
    {58, 152, 120, 161},  // 30 recorded press, group 2, judgement 5
    {483, 0, 507, 457},  // 31 first side: outer edge
    {508, 0, 515, 457},  // 32 first side: gap
    {516, 0, 540, 457},  // 33 first side: inner edge
    {58, 324, 120, 326},  // 34 scan line
    {58, 252, 78, 269},  // 35 scan column beam, lane 0
    {79, 252, 99, 269},  // 36 scan column beam, lane 1
    {58, 252, 78, 269},  // 37 scan column beam, lane 2
    {79, 252, 99, 269},  // 38 scan column beam, lane 3
    {58, 252, 78, 269},  // 39 scan column beam, lane 4
    {58, 270, 120, 287},  // 40 scan column beam, lane 5
    {58, 288, 78, 305},  // 41 upper track beam, lane 0
    {79, 288, 99, 305},  // 42 upper track beam, lane 1
    {58, 288, 78, 305},  // 43 upper track beam, lane 2
    {79, 288, 99, 305},  // 44 upper track beam, lane 3
    {58, 288, 78, 305},  // 45 upper track beam, lane 4
    {58, 306, 120, 323},  // 46 upper track beam, lane 5
    {541, 0, 565, 457},  // 47 second side: outer edge
    {566, 0, 573, 457},  // 48 second side: gap
    {574, 0, 598, 457},  // 49 second side: inner edge
    {277, 0, 339, 104},  // 50 lower track cap
    {199, 208, 243, 312},  // 51 centre piece (two sides)
    {199, 104, 323, 208},  // 52 lower track cap (double)
    {600, 0, 614, 3},  // 53 gauge colour 0
    {600, 4, 614, 7},  // 54 gauge colour 1
    {600, 8, 614, 11},  // 55 gauge colour 2
    {600, 12, 614, 15},  // 56 gauge colour 3
    {600, 16, 614, 19},  // 57 gauge colour 4
    {600, 20, 614, 23},  // 58 gauge colour 5
    {600, 24, 614, 27},  // 59 gauge colour 6
    {600, 28, 614, 31},  // 60 gauge colour 7
    {600, 32, 614, 35},  // 61 gauge colour 8
    {600, 36, 614, 39},  // 62 gauge colour 9
    {600, 40, 614, 43},  // 63 gauge colour 10
    {600, 44, 614, 47},  // 64 gauge colour 11
    {58, 327, 120, 329},  // 65 scan line (double, first)
    {58, 330, 120, 332},  // 66 scan line (double, second)
};

// Play style 5: 67 entries.
const SkinQuad kPlaySkinStyle5[] = {
    {121, 0, 198, 23},  // 0 bottom piece 0
    {121, 24, 198, 47},  // 1 bottom piece 1
    {121, 48, 198, 71},  // 2 bottom piece 2
    {121, 162, 138, 171},  // 3 white note, frame 0
    {121, 172, 138, 181},  // 4 white note, frame 1 (blink)
    {121, 182, 138, 191},  // 5 white note, spare
    {121, 192, 138, 201},  // 6 white note, missed
    {139, 162, 152, 171},  // 7 black note, frame 0
    {139, 172, 152, 181},  // 8 black note, frame 1 (blink)
    {139, 182, 152, 191},  // 9 black note, spare
    {139, 192, 152, 201},  // 10 black note, missed
    {121, 72, 198, 81},  // 11 scratch note, frame 0
    {121, 82, 198, 91},  // 12 scratch note, frame 1 (blink)
    {121, 92, 198, 101},  // 13 scratch note, spare
    {121, 102, 198, 111},  // 14 scratch note, missed
    {342, 0, 419, 457},  // 15 lane background
    {121, 202, 138, 211},  // 16 recorded press, group 0, judgement 1
    {121, 212, 138, 221},  // 17 recorded press, group 0, judgement 2
    {121, 222, 138, 231},  // 18 recorded press, group 0, judgement 3
    {121, 232, 138, 241},  // 19 recorded press, group 0, judgement 4
    {121, 242, 138, 251},  // 20 recorded press, group 0, judgement 5
    {139, 202, 152, 211},  // 21 recorded press, group 1, judgement 1
    {139, 212, 152, 221},  // 22 recorded press, group 1, judgement 2
    {139, 222, 152, 231},  // 23 recorded press, group 1, judgement 3
    {139, 232, 152, 241},  // 24 recorded press, group 1, judgement 4
    {139, 242, 152, 251},  // 25 recorded press, group 1, judgement 5
    {121, 112, 198, 121},  // 26 recorded press, group 2, judgement 1
    {121, 122, 198, 131},  // 27 recorded press, group 2, judgement 2
    {121, 132, 198, 141},  // 28 recorded press, group 2, judgement 3
    {121, 142, 198, 151},  // 29 recorded press, group 2, judgement 4
    {121, 152, 198, 161},  // 30 recorded press, group 2, judgement 5
    {483, 0, 507, 457},  // 31 first side: outer edge
    {508, 0, 515, 457},  // 32 first side: gap
    {516, 0, 540, 457},  // 33 first side: inner edge
    {121, 324, 198, 326},  // 34 scan line
    {121, 252, 138, 269},  // 35 scan column beam, lane 0
    {139, 252, 152, 269},  // 36 scan column beam, lane 1
    {121, 252, 138, 269},  // 37 scan column beam, lane 2
    {139, 252, 152, 269},  // 38 scan column beam, lane 3
    {121, 252, 138, 269},  // 39 scan column beam, lane 4
    {121, 270, 198, 287},  // 40 scan column beam, lane 5
    {121, 288, 138, 305},  // 41 upper track beam, lane 0
    {139, 288, 152, 305},  // 42 upper track beam, lane 1
    {121, 288, 138, 305},  // 43 upper track beam, lane 2
    {139, 288, 152, 305},  // 44 upper track beam, lane 3
    {121, 288, 138, 305},  // 45 upper track beam, lane 4
    {121, 306, 198, 323},  // 46 upper track beam, lane 5
    {541, 0, 565, 457},  // 47 second side: outer edge
    {566, 0, 573, 457},  // 48 second side: gap
    {574, 0, 598, 457},  // 49 second side: inner edge
    {199, 0, 276, 104},  // 50 lower track cap
    {244, 208, 260, 312},  // 51 centre piece (two sides)
    {121, 333, 275, 437},  // 52 lower track cap (double)
    {600, 0, 614, 3},  // 53 gauge colour 0
    {600, 4, 614, 7},  // 54 gauge colour 1
    {600, 8, 614, 11},  // 55 gauge colour 2
    {600, 12, 614, 15},  // 56 gauge colour 3
    {600, 16, 614, 19},  // 57 gauge colour 4
    {600, 20, 614, 23},  // 58 gauge colour 5
    {600, 24, 614, 27},  // 59 gauge colour 6
    {600, 28, 614, 31},  // 60 gauge colour 7
    {600, 32, 614, 35},  // 61 gauge colour 8
    {600, 36, 614, 39},  // 62 gauge colour 9
    {600, 40, 614, 43},  // 63 gauge colour 10
    {600, 44, 614, 47},  // 64 gauge colour 11
    {121, 327, 198, 329},  // 65 scan line (double, first)
    {121, 330, 198, 332},  // 66 scan line (double, second)
};
const SkinQuad* const kTables[kStoredPlaySkinTables] = {kPlaySkinStyle0, kPlaySkinStyle1, kPlaySkinStyle2,
                                                        kPlaySkinStyle3, kPlaySkinStyle4, kPlaySkinStyle5};
constexpr int kCounts[kStoredPlaySkinTables] = {
    sizeof kPlaySkinStyle0 / sizeof(SkinQuad), sizeof kPlaySkinStyle1 / sizeof(SkinQuad),
    sizeof kPlaySkinStyle2 / sizeof(SkinQuad), sizeof kPlaySkinStyle3 / sizeof(SkinQuad),
    sizeof kPlaySkinStyle4 / sizeof(SkinQuad), sizeof kPlaySkinStyle5 / sizeof(SkinQuad)};
static_assert(kCounts[0] == 64 && kCounts[1] == 69 && kCounts[2] == 67 && kCounts[3] == 72 && kCounts[4] == 67 &&
              kCounts[5] == 67);

}  // namespace

const SkinQuad* StoredPlaySkinTable(int playStyle) {
  return playStyle >= 0 && playStyle < kStoredPlaySkinTables ? kTables[playStyle] : nullptr;
}

int StoredPlaySkinCount(int playStyle) {
  return playStyle >= 0 && playStyle < kStoredPlaySkinTables ? kCounts[playStyle] : 0;
}
